// lcfilter-catalog: looks into the catalogue tables, turns CSV into them and
// back, and checks a folder of catalogues the way the program will read it.
#include <strings.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "catalog/csv/catalog_csv.h"
#include "catalog/csv/catalog_import.h"
#include "catalog/rules/catalog_rules.h"
#include "catalog/paradox/paradox_table.h"
#include "catalog/paradox/paradox_writer.h"

namespace {

using namespace lcf;
using namespace lcf::tool;

// Exit statuses of every command. Run returns kUsage only from its own argument checks, and main
// turns any std::exception thrown out of a command into kFaults.
constexpr int kOk = 0;
constexpr int kFaults = 1;  // check found faults, or a command failed
constexpr int kUsage = 64;  // EX_USAGE, as lcfilter-calc exits for bad usage

// Printed whole by Run for -h, --help or help. The exit statuses it lists are the values of kOk,
// kFaults and kUsage above, so changing one of those constants means changing this text too.
const char kHelp[] =
    "Usage: lcfilter-catalog COMMAND ...\n"
    "\n"
    "Reads and writes the catalogue tables of lcfilter (Paradox files).\n"
    "\n"
    "  list FILE              print the fields and records of a table\n"
    "  export FILE            write a table as CSV to standard output\n"
    "  import [--sort FIELD] CSV FILE\n"
    "                         write the CSV file as the table FILE; the old FILE is\n"
    "                         replaced only when the new one is complete, and\n"
    "                         only when it is a regular file the user may write\n"
    "                         (a symbolic link is followed; it keeps its mode)\n"
    "  check DIR              read S_Core.Db, F_Core.Db, Wires.Db and Cap.Db in DIR as\n"
    "                         lcfilter does and report what is wrong with them\n"
    "  -h, --help             print this help and exit\n"
    "  -V, --version          print the version and exit\n"
    "\n"
    "CSV files are UTF-8, comma separated, with one header line of field names and\n"
    "a decimal point. A field whose values are all numbers becomes a Number field,\n"
    "any other an Alpha field in Windows-1251; TypeSize and Type are always Alpha,\n"
    "the fields lcfilter reads as numbers (below) always Number.\n"
    "\n"
    "The program takes the first part in table order that fits, so every catalogue\n"
    "must be sorted ascending: import refuses records out of order and names the\n"
    "first one. The field that decides is taken from the name of FILE, or of any\n"
    "file a symbolic link FILE leads to: Gst for S_Core and F_Core, Section for\n"
    "Wires, Capacity for Cap; for other names the one given by --sort, else the\n"
    "first Number field. For the four catalogues the fields lcfilter reads must\n"
    "all be present:\n"
    "  S_Core  Gst ScSo Lc Size_a Size_b Size_c Size_h Size_cc Size_hh TypeSize\n"
    "  F_Core  Gst ScSo Lc Size_a Size_b Size_d Size_dd TypeSize\n"
    "  Wires   Section Diam Iso_Diam G1m\n"
    "  Cap     Capacity Voltage Mass Type\n"
    "with at least one record, and their values must be numbers the design can\n"
    "use: positive, within the sizes its formulas were made for, and consistent\n"
    "with the other fields of the part (ScSo and Lc within a factor of 2 of what\n"
    "the sizes give, among others). import names the line, field and value of the\n"
    "first one that is not; check also refuses a wire too thick for one turn per\n"
    "layer on a core.\n"
    "\n"
    "The design check also reads these fields where a table has them; import and\n"
    "check refuse a value outside its range (an empty value means no data):\n"
    "  S_Core, F_Core  Bsat 0.05-2.5 T\n"
    "  S_Core  Grade (steel: 3411, 3412, 3413, 3422)\n"
    "  F_Core  Material (ferrite: 3C90, 2000НМ)\n"
    "  Wires   TempClass 90-250 degrees C\n"
    "  Cap     Kind (electrolytic or film), TanDelta 0.00001-1 at TanDeltaFreq\n"
    "          10 Hz-10 MHz, ESR 0.00001-1000 ohm, RippleCur 0.0001-1000 A at\n"
    "          RippleFreq 10 Hz-10 MHz\n"
    "\n"
    "Exit status: 0 success (check: no faults), 1 the command failed or check found\n"
    "faults, 64 wrong usage.\n";

// Whatever a command printed must have reached standard output, or the
// command failed: a listing lost on a full disk is no success.
int Flushed(int status) {
  // std::cout buffers its output, so a write error may only show when it is flushed. Testing the
  // stream after the flush also catches an error from any earlier output of the command. For
  // example, List returns kOk, but a flush that fails turns that into kFaults (1).
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "lcfilter-catalog: standard output could not be written\n";
    return kFaults;
  }
  return status;
}

// The message goes to standard error, so standard output holds nothing but a command's own output.
int Usage(const std::string& message) {
  std::cerr << "lcfilter-catalog: " << message << "\nTry 'lcfilter-catalog --help'.\n";
  return kUsage;
}

// Prints the fields first, then each record numbered from 1. A text field prints its text. A
// number field prints nothing after '=' when valid[r] is false, so a record without data shows as
// "name=". texts, numbers and valid are indexed by every r below table.records.
int List(const std::string& file) {
  const CatalogTable table = ReadParadoxTable(file);
  std::cout << file << ": " << table.columns.size() << " fields, " << table.records << " records\n";
  for (const CatalogColumn& column : table.columns)
    std::cout << "  " << column.name << (column.is_text ? "  text" : "  number") << '\n';
  for (size_t r = 0; r < table.records; ++r) {
    std::cout << r + 1 << ':';
    for (const CatalogColumn& column : table.columns) {
      std::cout << "  " << column.name << '=';
      if (column.is_text)
        std::cout << column.texts[r];
      else if (column.valid[r])
        std::cout << FormatNumber(column.numbers[r]);
    }
    std::cout << '\n';
  }
  return Flushed(kOk);
}

// ClearOptionalZeros is applied only when RuleForTable returns a rule for the file. Any other
// table is written as it was read, which is why `table` is not const.
int Export(const std::string& file) {
  CatalogTable table = ReadParadoxTable(file);
  if (const CatalogRule* rule = RuleForTable(file)) ClearOptionalZeros(*rule, table);
  std::cout << FormatCsv(table);
  return Flushed(kOk);
}

// Writes its count to standard error and never to standard output, so it needs no Flushed. Any
// std::exception from ImportCsvFile reaches main and becomes kFaults.
int Import(const std::string& csv_path, const std::string& file, const std::string& sort_option) {
  const size_t records = ImportCsvFile(csv_path, file, sort_option);
  std::cerr << file << ": " << records << " records written\n";
  return kOk;
}

// Every problem goes to standard output, one per line. Any problem makes the status kFaults, even
// when the flush succeeds.
int Check(const std::string& folder) {
  const std::vector<std::string> problems = CheckCatalogFolder(folder);
  for (const std::string& problem : problems) std::cout << problem << '\n';
  if (problems.empty()) {
    std::cout << folder << ": the four catalogues are complete and in order\n";
    return Flushed(kOk);
  }
  return Flushed(kFaults);
}

// `args` excludes the program name. Help and version are recognised only as the first argument,
// and any arguments after them are ignored: "--help foo" still prints the help and exits 0.
int Run(const std::vector<std::string>& args) {
  if (args.empty()) return Usage("a command is missing");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kHelp;
    return Flushed(kOk);
  }
  if (command == "--version" || command == "-V") {
    std::cout << "lcfilter-catalog " LCF_VERSION "\n";
    return Flushed(kOk);
  }
  // These three take exactly one argument: "list a b" and a bare "check" both give kUsage (64).
  if (command == "list" || command == "export" || command == "check") {
    if (args.size() != 2) return Usage(command + " takes one argument");
    if (command == "list") return List(args[1]);
    if (command == "export") return Export(args[1]);
    return Check(args[1]);
  }
  // --sort may appear anywhere among the import arguments, either as "--sort FIELD" or as
  // "--sort=FIELD", and a later one replaces an earlier one. Exactly two other arguments must
  // remain, the CSV first. For example, "import in.csv --sort=Gst S_Core.Db" gives sort "Gst" and
  // rest {in.csv, S_Core.Db}.
  if (command == "import") {
    std::string sort;
    std::vector<std::string> rest;
    for (size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--sort") {
        // A trailing "--sort" with no field after it is a usage error; it is not read as an empty
        // field name.
        if (i + 1 >= args.size()) return Usage("--sort needs a field name");
        sort = args[++i];
      } else if (args[i].rfind("--sort=", 0) == 0) {
        // Skips the seven characters of "--sort=". A bare "--sort=" leaves `sort` empty, the same
        // as giving no option.
        sort = args[i].substr(7);
      } else {
        rest.push_back(args[i]);
      }
    }
    if (rest.size() != 2) return Usage("import takes a CSV file and a table file");
    return Import(rest[0], rest[1], sort);
  }
  // Anything else, including an unknown option such as -x, is reported as an unknown command.
  return Usage("unknown command '" + command + "'");
}

}  // namespace

// Any std::exception escaping a command is reported on standard error with the program's name and
// ends with kFaults.
int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "lcfilter-catalog: " << e.what() << '\n';
    return kFaults;
  }
}
