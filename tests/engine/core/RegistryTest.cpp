/*
 * Checks how one stored argument reads as int, float or string, whichever type it was stored as.
 */
#include <gtest/gtest.h>

#include "engine/core/Registry.h"

namespace {

using engine::OpArg;
using engine::Registry;

TEST(Registry, BoundArgumentsConvertToTheOperationsParameter) {
    // Floats truncate toward zero (-2.75 gives -2) and print in short form; an empty argument or
    // non-numeric text reads as 0.
    struct Case {
        OpArg arg;
        int asInt;
        float asFloat;
        std::string asString;
    } cases[] = {
        {OpArg{}, 0, 0.0f, ""},
        {OpArg{7}, 7, 7.0f, "7"},
        {OpArg{-2.75f}, -2, -2.75f, "-2.75"},
        {OpArg{0.1f}, 0, 0.1f, "0.1"},
        {OpArg{std::string("Knight")}, 0, 0.0f, "Knight"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Registry::asInt(c.arg), c.asInt) << c.asString;
        EXPECT_EQ(Registry::asFloat(c.arg), c.asFloat) << c.asString;
        EXPECT_EQ(Registry::asString(c.arg), c.asString);
    }
}

}  // namespace
