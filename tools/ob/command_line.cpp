/*
 * Turns the program's arguments into one call of a run function. A table has a row per subcommand:
 * one function declares its options on a CLI11 parser, bound to fields of a single Arguments
 * object, and another hands those fields on, making paths of the UTF-8 text where a path is
 * wanted. runCommandLine builds the parsers it needs, refuses a wrong first word itself, lets
 * cli::parse fill the fields and runs the row whose parser matched. The options must be defined
 * before the parse, and the Arguments object must outlive it, as CLI11 writes through the
 * references it was given.
 */
#include "command_line.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "charset/utf8_path.h"
#include "cli/options.h"
#include "commands.h"

namespace ob {

namespace {

// Every subcommand's arguments; each subcommand fills the ones it takes. Paths are UTF-8
// text (charset::utf8Path makes them paths).
struct Arguments {
  // In diff, file and other are the operands A and B and may name directories; for the other
  // subcommands that use file, it is one OB file.
  std::string file, other, directory;
  bool dryRun = false, force = false;
  DiffOptions diff;
  // As vectors these collect several values, so check can take many PATH operands and ignored
  // codes in one run.
  std::vector<std::string> paths, ignore;
  bool csv = false;
  std::string base, ours, theirs, output, name;
  bool takeOurs = false, takeTheirs = false;
  std::string refsOf;
  int number = 0;
};

// One subcommand: its name and summary for --help, its options, and what runs it. A new
// subcommand is one more row of kSubcommands.
struct Subcommand {
  const char* name;
  const char* summary;
  // A plain function pointer takes only lambdas without captures, so a row holds no state and what
  // define sets up reaches run through Arguments alone.
  void (*define)(CLI::App& sub, Arguments& a);
  int (*run)(const Arguments& a, std::ostream& out, std::ostream& err);
};

// The row order is also the order of the names in the help text and in the refusal of an unknown
// subcommand.
const Subcommand kSubcommands[] = {
    {"dump", "One line per byte: offset, field, value.",
     [](CLI::App& sub, Arguments& a) { sub.add_option("FILE", a.file, "an OB file")->required(); },
     [](const Arguments& a, std::ostream& out, std::ostream& err) {
       return runDump(charset::utf8Path(a.file), out, err);
     }},
    {"export", "Write units.csv, weapons.csv and formations.csv.",
     [](CLI::App& sub, Arguments& a) {
       sub.add_flag("--force", a.force, "replace CSV files that are there already");
       sub.add_option("OBFILE", a.file, "the OB file to read")->required();
       sub.add_option("DIR", a.directory, "the directory to write the CSV files into")->required();
     },
     [](const Arguments& a, std::ostream& out, std::ostream& err) {
       return runExport(charset::utf8Path(a.file), charset::utf8Path(a.directory), a.force, out,
                        err);
     }},
    {"import", "Read DIR's CSV files into OBFILE (weapons: all 5).",
     [](CLI::App& sub, Arguments& a) {
       sub.add_flag("--dry-run", a.dryRun, "report what would change and write nothing");
       // CLI11 fills positionals in the order they are added: import takes DIR and then OBFILE,
       // export the reverse. Swapping these two lines would swap the operands.
       sub.add_option("DIR", a.directory, "the directory holding the CSV files")->required();
       sub.add_option("OBFILE", a.file, "the OB file to change")->required();
     },
     [](const Arguments& a, std::ostream& out, std::ostream& err) {
       return runImport(charset::utf8Path(a.directory), charset::utf8Path(a.file), a.dryRun, out,
                        err);
     }},
    {"diff", "Compare two OB files, or two sets, field by field.",
     [](CLI::App& sub, Arguments& a) {
       sub.add_flag("--csv", a.diff.csv, "print the differences as CSV rows");
       sub.add_flag("--bytes", a.diff.bytes, "list the bytes that changed no value");
       sub.add_option("A", a.file, "the first OB file, or a directory holding a set")->required();
       sub.add_option("B", a.other, "the second OB file, or a directory holding a set")->required();
     },
     [](const Arguments& a, std::ostream& out, std::ostream& err) {
       return runDiff(charset::utf8Path(a.file), charset::utf8Path(a.other), a.diff, out, err);
     }},
    {"check", "Report what is unsound in OB files or sets.",
     [](CLI::App& sub, Arguments& a) {
       sub.add_flag("--csv", a.csv, "print the findings as a CSV table");
       sub.add_option("--ignore", a.ignore, "leave out findings of this code (W001..)")
           ->type_name("CODE");
       sub.add_option("PATH", a.paths, "an OB file, or a directory holding a set")->required();
     },
     [](const Arguments& a, std::ostream& out, std::ostream& err) {
       // The paths go on as text here, since runCheck takes strings and not filesystem paths.
       return runCheck(a.paths, a.ignore, a.csv, out, err);
     }},
    {"merge", "Merge two OB files or sets changed from a base.",
     [](CLI::App& sub, Arguments& a) {
       // The pointer is kept so that --theirs can exclude this flag; giving both is then a parse
       // error, and run never sees both set.
       auto* o = sub.add_flag("--ours", a.takeOurs, "settle every conflict for OURS");
       sub.add_flag("--theirs", a.takeTheirs, "settle every conflict for THEIRS")->excludes(o);
       sub.add_option("-o,--output", a.output, "the file or directory to write")->required();
       sub.add_option("--name", a.name, "the name the report gives OURS and OUT (git's %P)");
       sub.add_option("BASE", a.base, "the file or set both were changed from")->required();
       sub.add_option("OURS", a.ours, "one changed file or set")->required();
       sub.add_option("THEIRS", a.theirs, "the other changed file or set")->required();
     },
     [](const Arguments& a, std::ostream& out, std::ostream& err) {
       // With --theirs alone the first test fails and the second picks Theirs; with neither flag
       // conflicts stay unsettled as Settle::No.
       const Settle settle = a.takeOurs ? Settle::Ours : a.takeTheirs ? Settle::Theirs : Settle::No;
       return runMerge(charset::utf8Path(a.base), charset::utf8Path(a.ours),
                       charset::utf8Path(a.theirs), charset::utf8Path(a.output), settle, out, err,
                       a.name);
     }},
    {"show", "Every field as one line, for git.",
     [](CLI::App& sub, Arguments& a) { sub.add_option("FILE", a.file, "an OB file")->required(); },
     [](const Arguments& a, std::ostream& out, std::ostream& err) {
       return runShow(charset::utf8Path(a.file), out, err);
     }},
    {"refs", "Who carries weapon N, or holds unit N.",
     [](CLI::App& sub, Arguments& a) {
       sub.add_option("OBFILE", a.file, "the OB file to read")->required();
       sub.add_option("KIND", a.refsOf, "weapon or unit")
           ->required()
           ->check(CLI::IsMember({"weapon", "unit"}));
       // Both ends are included, so 0 and 250 are refused while parsing and runRefs gets only 1 to
       // 249 from here.
       sub.add_option("N", a.number, "the weapon's or the unit's slot, 1 to 249")
           ->required()
           ->check(CLI::Range(1, 249));
     },
     [](const Arguments& a, std::ostream& out, std::ostream& err) {
       // IsMember has let only two words through, so whatever is not "weapon" is "unit".
       return runRefs(charset::utf8Path(a.file),
                      a.refsOf == "weapon" ? RefsOf::Weapon : RefsOf::Unit, a.number, out, err);
     }},
};

// Puts the separator before each name but the first: "dump", then "dump, export", and so on. The
// help and the refusal below both use it, so a new row shows up in both.
std::string subcommandList() {
  std::string list;
  for (const Subcommand& s : kSubcommands) list += (list.empty() ? "" : ", ") + std::string(s.name);
  return list;
}

// Matches the whole name exactly and returns a pointer into the static table, which stays valid
// for the whole run; nullptr for an unknown or empty name.
const Subcommand* findSubcommand(std::string_view name) {
  for (const Subcommand& s : kSubcommands) {
    if (name == s.name) return &s;
  }
  return nullptr;
}

}  // namespace

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Order-of-battle files as text:\n" + subcommandList() + ".", "varnek-ob"};
  cli::addVersion(app);
  app.require_subcommand(1);
  app.footer(
      "Exit status: 0 success (diff: no differences), 1 failure (check: an error was\n"
      "found; diff: differences; refs: none found), 2 bad arguments (diff, check,\n"
      "merge, refs: a file cannot be read).\n"
      "See varnek-ob(1).");

  // Without arguments this is an empty view, and the argc test below keeps that case from being
  // refused as an unknown name; CLI11 then reports the missing subcommand.
  const std::string_view first = argc > 1 ? argv[1] : "";
  const Subcommand* named = findSubcommand(first);

  // A subcommand named first is the only one that can run, so only its parser is built: git
  // starts the program once per file, and building all of them was much of a short run. With
  // no subcommand first (the program's own --help, a missing or unknown subcommand) every one
  // is built, as the help and the usage line show them.
  Arguments arguments;
  // Pairs each built parser with its row, so that after the parse the matching run function can be
  // found. The app owns the parsers; these are only pointers.
  std::vector<std::pair<const Subcommand*, CLI::App*>> built;
  for (const Subcommand& s : kSubcommands) {
    if (named != nullptr && named != &s) continue;
    CLI::App* sub = app.add_subcommand(s.name, s.summary);
    s.define(*sub, arguments);
    built.emplace_back(&s, sub);
  }

  // CLI11 would only say that a subcommand is required.
  if (argc > 1 && !first.starts_with('-') && named == nullptr) {
    // For example, "dmp x" ends here with "'dmp' is not a subcommand (dump, export, ...)". An
    // empty first argument is refused here too, as argc is above 1.
    return cli::refuse(
        app, "'" + std::string(first) + "' is not a subcommand (" + subcommandList() + ")", err);
  }
  // Before a subcommand only the program's own options stand; for another one CLI11 would
  // say only that a subcommand is required. The words are CLI11's own for an unknown option.
  if (first.size() > 1 && first[0] == '-' && first != "-h" && first != "--help" &&
      first != "--version") {
    // A lone "-" passes both checks, being one character long and starting with a dash, and is
    // left to CLI11.
    return cli::refuse(app, "The following argument was not expected: " + std::string(first), err);
  }

  // A status means the run ends here, as after --help or a bad argument; no status means the
  // fields are filled and a subcommand may run.
  if (auto status = cli::parse(app, argc, argv, out, err)) return *status;
  for (const auto& [s, sub] : built) {
    if (sub->parsed()) return s->run(arguments, out, err);
  }
  // Reached only if the parse gave no status and yet no built parser matched; it counts as bad
  // arguments.
  return kTrouble;
}

}  // namespace ob
