// The assets' JSON layout: what goes on one line, what is spread out, and that data never changes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "JsonFormat.h"

namespace {

// Feeds JSON text through jsonfmt::format and compares the result with the exact text expected.
// Both tests run a table of Case rows: one expects a whole output, the other an error. Accepted
// output is also formatted again, parsed and measured line by line.
const std::string kLong(96, 'x');  // a string that fills most of a line

// What `out` holds depends on the test: the full formatted text, final newline included, in the
// first; only a part of the FormatError message in the second.
struct Case {
    const char* what;
    std::string in, out;
};

TEST(JsonFormat, LaysOutValuesAndKeepsTheirText) {
    const Case cases[] = {
        {"short values stay on one line, spaced", R"({"a":1,"b":[1,2,{"c":null}],"d":{}})",
         "{\"a\": 1, \"b\": [1, 2, {\"c\": null}], \"d\": {}}\n"},
        {"key order is kept, not sorted", R"({"z": 1, "a": 2})", "{\"z\": 1, \"a\": 2}\n"},
        {"a key may recur in sibling objects", R"([{"a": 1}, {"a": 2}])", "[{\"a\": 1}, {\"a\": 2}]\n"},
        {"numbers keep their text", R"([1.0, 1e-05, 0.30000000000000004, -2, 1.50, 18446744073709551615])",
         "[1.0, 1e-05, 0.30000000000000004, -2, 1.50, 18446744073709551615]\n"},
        {"strings are escaped once, UTF-8 written as is", R"(["a\"b\\c\n", "\uD55C", "한"])",
         "[\"a\\\"b\\\\c\\n\", \"한\", \"한\"]\n"},
        {"a long object puts one member per line", "{\"a\": \"" + kLong + "\", \"b\": [1, 2]}",
         "{\n  \"a\": \"" + kLong + "\",\n  \"b\": [1, 2]\n}\n"},
        {"only the members that are too long are spread",
         "{\"o\": {\"p\": \"" + kLong + "\", \"q\": {\"r\": 1}}}",
         "{\n  \"o\": {\n    \"p\": \"" + kLong + "\",\n    \"q\": {\"r\": 1}\n  }\n}\n"},
        {"the trailing comma counts against the limit",
         "[\"" + std::string(104, 'y') + "\", 1]",
         "[\n  \"" + std::string(104, 'y') + "\",\n  1\n]\n"},
        {"a scalar longer than a line stays whole", "{\"c\": \"" + kLong + kLong + "\"}",
         "{\n  \"c\": \"" + kLong + kLong + "\"\n}\n"},
        {"a long array of numbers is filled line by line",
         "[" + [] {
             std::string s;
             // The first number gets no separator, so the list runs 1000, 1001 up to 1039. A
             // filled line in the expected text holds 18 of them: 2 spaces, 72 digits, 17
             // separators of two characters and the closing comma make 109 characters.
             for (int i = 0; i < 40; ++i) s += (i ? ", " : "") + std::to_string(1000 + i);
             return s;
         }() + "]",
         "[\n  1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, "
         "1015, 1016, 1017,\n  1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, "
         "1030, 1031, 1032, 1033, 1034, 1035,\n  1036, 1037, 1038, 1039\n]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = jsonfmt::format(c.in);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(jsonfmt::format(out), out) << "formatting twice changes the text";
        // Parsing drops member order and number spelling (1.50 equals 1.5), so this catches
        // changed values; order and spelling rest on the text comparison above.
        EXPECT_EQ(nlohmann::json::parse(out), nlohmann::json::parse(c.in)) << "the data changed";
        for (size_t at = 0, end; at < out.size(); at = end + 1) {
            end = out.find('\n', at);
            // A string of 192 characters cannot be broken, so an output that holds one is exempt
            // from the limit as a whole.
            if (out.find(kLong + kLong) == std::string::npos) {
                EXPECT_LE(end - at, size_t(jsonfmt::kLineLimit)) << out.substr(at, end - at);
            }
        }
    }
}

TEST(JsonFormat, RefusesWhatItCannotKeep) {
    const Case cases[] = {
        {"not JSON", "{\"a\": }", "parse error"},
        {"trailing text", "{} {}", "parse error"},
        {"a key twice", R"({"o": {"a": 1, "b": 2, "a": 3}})", "\"a\" appears twice"},
    };
    // Only a FormatError passes: a normal return records a failure, and an exception of another
    // type escapes to GoogleTest, which fails the test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            jsonfmt::format(c.in);
            ADD_FAILURE() << "accepted " << c.in;
        } catch (const jsonfmt::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.out), std::string::npos) << e.what();
        }
    }
}

}  // namespace
