// artcook command line.
//
//   artcook cook  SOURCE --out DIR --part PART.json [--depfile FILE.d]
//   artcook merge --index INDEX.json PART.json...
//   artcook check --index INDEX.json --catalog DIR
//   artcook sheet --index INDEX.json --out SHEET.png [--scale S] [--view x,y,w,h] [--cols N] [--gap PX] LOOK...
//                 (a LOOK is picture names joined by commas, drawn in order)
#include <cstdio>
#include <iostream>
#include <sstream>

#include "artcook.hpp"

using namespace artcook;

namespace {

// Returns 2 so that main can hand the result straight back as the exit code. That code marks a bad
// command line: no mode, an unknown mode, or cook without exactly one source. Thrown errors and
// catalog problems exit with 1 instead.
int Usage() {
  std::cerr << "usage:\n"
               "  artcook cook  SOURCE --out DIR --part PART.json [--depfile FILE.d]\n"
               "  artcook merge --index INDEX.json PART.json...\n"
               "  artcook check --index INDEX.json --catalog DIR\n"
               "  artcook sheet --index INDEX.json --out SHEET.png [--scale S] [--view x,y,w,h] [--cols N] [--gap PX] "
               "LOOK...\n"
               "     LOOK = picture names joined by commas, drawn in order at their offsets\n";
  return 2;
}

// Empty pieces are dropped, so "a,,b" gives two items and an empty string gives none. A --view
// value with a blank field therefore comes out short and fails the count of four.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string item;
  while (std::getline(in, item, sep))
    if (!item.empty()) out.push_back(item);
  return out;
}

struct Args {
  std::map<std::string, std::string> options;
  std::vector<std::string> positional;
  // Throws instead of returning an empty string, so a missing option ends in main's catch block
  // with a message and exit code 1.
  std::string Need(const std::string& key) const {
    auto it = options.find(key);
    if (it == options.end()) throw CookError("missing option " + key);
    return it->second;
  }
};

// Starts at 2 because argv[1] is the mode. Keys keep their leading dashes, which is how main looks
// them up.
Args Parse(int argc, char** argv) {
  Args a;
  for (int i = 2; i < argc; ++i) {
    std::string s = argv[i];
    if (s.starts_with("--")) {
      if (i + 1 >= argc) throw CookError("option " + s + " needs a value");
      // The extra increment consumes the value, so the loop does not also store it as a
      // positional. When an option is repeated, the last value wins.
      a.options[s] = argv[++i];
    } else {
      a.positional.push_back(s);
    }
  }
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string mode = argv[1];
  try {
    Args a = Parse(argc, argv);
    if (mode == "cook") {
      if (a.positional.size() != 1) return Usage();
      fs::path out = a.Need("--out");
      fs::create_directories(out);
      CookResult r = CookUnit(a.positional[0], out);
      fs::path part = a.Need("--part");
      // A bare file name has no parent, so there is no folder to create.
      if (part.has_parent_path()) fs::create_directories(part.parent_path());
      WritePart(part, r.pictures);
      if (a.options.count("--depfile")) WriteDepfile(a.options["--depfile"], part, r.reads);
      return 0;
    }
    if (mode == "merge") {
      std::vector<fs::path> parts(a.positional.begin(), a.positional.end());
      auto pictures = MergeParts(parts);
      WriteIndex(a.Need("--index"), pictures);
      std::cout << "artcook: " << pictures.size() << " pictures in " << a.Need("--index") << "\n";
      return 0;
    }
    if (mode == "check") {
      fs::path index = a.Need("--index");
      auto problems = CheckCatalog(a.Need("--catalog"), ReadIndex(index), index.parent_path());
      // Every problem is printed before the exit code is chosen, so one run reports the whole
      // list.
      for (const auto& p : problems) std::cerr << "artcook check: " << p << "\n";
      if (!problems.empty()) return 1;
      std::cout << "artcook check: catalog is consistent with the cooked art\n";
      return 0;
    }
    if (mode == "sheet") {
      fs::path index = a.Need("--index");
      std::vector<std::vector<std::string>> looks;
      for (const auto& p : a.positional) looks.push_back(Split(p, ','));
      // At the default 0.35 a full 1080 x 1920 canvas becomes a 378 x 672 cell. Text that is not a
      // number makes std::stod throw, which the catch below reports.
      double scale = a.options.count("--scale") ? std::stod(a.options["--scale"]) : 0.35;
      std::optional<View> view;
      if (a.options.count("--view")) {
        auto v = Split(a.options["--view"], ',');
        if (v.size() != 4) throw CookError("--view needs x,y,w,h");
        view = View{std::stod(v[0]), std::stod(v[1]), std::stod(v[2]), std::stod(v[3])};
      }
      int columns = a.options.count("--cols") ? std::stoi(a.options["--cols"]) : 6;
      int gap = a.options.count("--gap") ? std::stoi(a.options["--gap"]) : 16;
      // Picture files are looked up relative to the folder holding the index. An unset view shows
      // the whole canvas.
      Image sheet = ContactSheet(looks, ReadIndex(index), index.parent_path(), 1080, 1920, scale, view, columns, gap);
      WritePng(sheet, a.Need("--out"));
      return 0;
    }
    return Usage();
  } catch (const std::exception& e) {
    std::cerr << "artcook: " << e.what() << "\n";
    return 1;
  }
}
