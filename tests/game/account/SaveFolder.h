/*
 * Makes a uniquely named directory under the system's temp folder before the test body runs and
 * deletes its whole tree after it, even when the body fails. Derived tests build their paths on
 * dir_, plant raw bytes with writeFile, and use the other helpers to see what the code under test
 * left there.
 */
#pragma once
// A fresh, empty data folder for one test, removed afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/account/SystemSL.h"

namespace game::testing {

class SaveFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "brasswick-save-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so tmpl holds the real name only after the
        // call. On failure dir_ stays empty and the test body is skipped.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static std::vector<uint8_t> readFile(const std::filesystem::path& p) {
        // A file that cannot be opened reads as no bytes, with no error raised.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void writeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The newest unusable file kept aside, or an empty path.
    static std::filesystem::path newestKept(const SystemSL& sl) {
        auto kept = sl.keptFiles();
        return kept.empty() ? std::filesystem::path() : kept.back();
    }
    // The names in the data folder, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
        // Directory iteration order is unspecified, so sorting is what lets tests compare against
        // a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path dir_;
};

}  // namespace game::testing
