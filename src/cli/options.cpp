#include "cli/options.h"

#include <string>

#include "varnek/version.h"

namespace cli {

void addVersion(CLI::App& app) {
  app.set_version_flag("--version",
                       app.get_name() + " " + varnek::kVersion + "\n" + varnek::kCopyright,
                       "Print the version and exit");
}

std::optional<int> parse(CLI::App& app, int argc, const char* const* argv, std::ostream& out,
                         std::ostream& err) {
  // The same conventions on every system: on Windows the parser would otherwise take an
  // argument starting with "/" (a path from the drive's root) for an option.
  app.allow_windows_style_options(false);
  try {
    app.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    return refuse(app, e.what(), err);
  }
}

int refuse(const CLI::App& app, std::string_view reason, std::ostream& err) {
  // The usage line comes from the same formatter as the help, so the two always agree.
  err << app.get_name() << ": " << reason << "\n"
      << CLI::Formatter().make_usage(&app, app.get_name());
  return kUsageError;
}

}  // namespace cli
