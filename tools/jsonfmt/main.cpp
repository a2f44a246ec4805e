// jsonfmt: rewrites JSON files in the one layout of assets/ (JsonFormat.h), or with --check lists
// the files that are not in it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "JsonFormat.h"

namespace fs = std::filesystem;

namespace {

// A folder contributes only its .json files, while a path named directly is taken whatever its
// extension, and even if it does not exist; that shows up later when it is opened. Sorting makes
// the order of messages independent of the directory listing.
std::vector<fs::path> jsonFiles(const std::vector<std::string>& args) {
    std::vector<fs::path> files;
    for (auto& a : args) {
        if (fs::is_directory(a)) {
            for (auto& e : fs::recursive_directory_iterator(a))
                if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
        } else {
            files.emplace_back(a);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Recognised only as the first argument; anywhere later it is treated as a path.
    const bool check = !args.empty() && args.front() == "--check";
    if (check) args.erase(args.begin());
    if (args.empty()) {
        std::cerr << "Usage: jsonfmt [--check] FILE_OR_FOLDER...\n"
                     "  rewrites each JSON file (folders: every *.json inside) in the assets' layout;\n"
                     "  --check changes nothing and exits 1 when a file is not formatted\n";
        return 2;
    }
    int failures = 0;
    for (const fs::path& file : jsonFiles(args)) {
        // Binary mode keeps line endings as they are, since the comparison below is byte for byte:
        // a file with CRLF line ends counts as not formatted.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << file.string() << ": cannot open the file\n";
            ++failures;
            continue;
        }
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string formatted;
        try {
            // Formatting finishes before the file is opened for writing, so text that fails to
            // parse leaves its file unchanged.
            formatted = jsonfmt::format(text);
        } catch (const std::exception& e) {
            std::cerr << file.string() << ": " << e.what() << "\n";
            ++failures;
            continue;
        }
        // A file already in the layout is not written again, so its modification time stays.
        if (formatted == text) continue;
        if (check) {
            std::cerr << file.string() << ": not formatted\n";
            ++failures;
            continue;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << formatted;
        // Flushing now brings a failed write into the stream state, where a failed open shows too;
        // an error in the destructor would go unnoticed.
        if (!out.flush()) {
            std::cerr << file.string() << ": cannot write the file\n";
            ++failures;
        }
    }
    if (check && failures)
        std::cerr << "To format them: cmake --build --preset release --target format_assets"
                     " (or jsonfmt FILE...)\n";
    // One bad file does not stop the run; the rest are still handled, and a single failure is
    // enough for exit code 1.
    return failures ? 1 : 0;
}
