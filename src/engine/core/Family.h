#pragma once
// Families: near-identical data written once, with parameters, so each member says only what differs.
//
//   family:  { "params": {"unit": null, "price": "800"}, ...content using "${unit}" and "${price}"... }
//   member:  { "template": "<family>", "with": {"unit": "u3"} }
//
// "params" names every parameter with its default value; null means each member must give it. In the
// family's string values (not its keys), "${name}" stands for a parameter: a string that is exactly
// "${name}" becomes the parameter's value, whatever its type ([250, 470], 3, "u3"); inside longer text
// the value's text is spliced in (a string as is, a number as written in JSON).

#include <string>

#include "engine/core/Fields.h"

namespace engine {

// The family's content without "params", every parameter filled in from `with` (an object, or null
// for none) or its default. AssetError naming the member's file and `useWhere` for a bad "with"
// (an unknown or missing parameter, a whole object spliced into text), naming the family's file for
// a "${...}" that names no parameter.
Json fillFamily(const Json& family, const std::string& familyFile, const Json& with, const std::string& useFile,
                const std::string& useWhere);

// Whether `root` is a family (an object with "params").
bool isFamily(const Json& root);

}  // namespace engine
