#include "command_line.h"

#include <string>

#include "cli/options.h"
#include "commands.h"

namespace ob {

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Order-of-battle files as text: dump, export to CSV, import from CSV, diff, refs.",
               "varnek-ob"};
  cli::addVersion(app);
  app.require_subcommand(1);
  app.footer(
      "Exit status: 0 success (diff: no differences), 1 failure (diff: differences;\n"
      "refs: none found), 2 bad arguments (diff, refs: a file cannot be read).\n"
      "See varnek-ob(1).");

  std::string file, other, directory;
  bool dryRun = false, csv = false;

  CLI::App* dump = app.add_subcommand("dump", "One line per byte: offset, field, value.");
  dump->add_option("FILE", file, "an OB file")->required();

  CLI::App* exporter =
      app.add_subcommand("export", "Write units.csv, weapons.csv and formations.csv.");
  exporter->add_option("OBFILE", file, "the OB file to read")->required();
  exporter->add_option("DIR", directory, "the directory to write the CSV files into")->required();

  CLI::App* importer =
      app.add_subcommand("import", "Read DIR's CSV files into OBFILE (weapons: all 5).");
  importer->add_flag("--dry-run", dryRun, "report what would change and write nothing");
  importer->add_option("DIR", directory, "the directory holding the CSV files")->required();
  importer->add_option("OBFILE", file, "the OB file to change")->required();

  CLI::App* differ = app.add_subcommand("diff", "Compare two OB files field by field.");
  differ->add_flag("--csv", csv, "print the differences as CSV rows");
  differ->add_option("A", file, "the first OB file")->required();
  differ->add_option("B", other, "the second OB file")->required();

  std::string refsOf;
  int number = 0;
  CLI::App* refs = app.add_subcommand("refs", "Who carries weapon N, or holds unit N.");
  refs->add_option("OBFILE", file, "the OB file to read")->required();
  refs->add_option("KIND", refsOf, "weapon or unit")
      ->required()
      ->check(CLI::IsMember({"weapon", "unit"}));
  refs->add_option("N", number, "the weapon's or the unit's slot, 1 to 249")
      ->required()
      ->check(CLI::Range(1, 249));

  // CLI11 would only say that a subcommand is required.
  const auto known = [&](const char* name) {
    for (const CLI::App* sub : app.get_subcommands({})) {
      if (sub->get_name() == name) return true;
    }
    return false;
  };
  if (argc > 1 && argv[1][0] != '-' && !known(argv[1])) {
    return cli::refuse(
        app,
        "'" + std::string(argv[1]) + "' is not a subcommand (dump, export, import, diff, refs)",
        err);
  }
  if (auto status = cli::parse(app, argc, argv, out, err)) return *status;
  if (dump->parsed()) return runDump(file, out, err);
  if (exporter->parsed()) return runExport(file, directory, out, err);
  if (importer->parsed()) return runImport(directory, file, dryRun, out, err);
  if (refs->parsed())
    return runRefs(file, refsOf == "weapon" ? RefsOf::Weapon : RefsOf::Unit, number, out, err);
  return runDiff(file, other, csv, out, err);
}

}  // namespace ob
