/*
 * Checks that type names come out short: the outer type loses its namespaces, a template argument
 * keeps its own, the anonymous one included, and a built-in type stays as it is.
 */
#include "platform/core/TypeName.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace {
class Plain {};
namespace deep::deeper {
class Thing {};
template <class T>
class Box {};
}  // namespace deep::deeper
}  // namespace

TEST(TypeNameTest, NamesLeaveOutNamespacesButNotTemplateArguments) {
    EXPECT_EQ(TypeName::Of<Plain>(), "Plain");
    EXPECT_EQ(TypeName::Of<deep::deeper::Thing>(), "Thing");
    EXPECT_EQ(TypeName::Of<deep::deeper::Box<deep::deeper::Thing>>(),
              "Box<(anonymous namespace)::deep::deeper::Thing>");
    EXPECT_EQ(TypeName::Of<int>(), "int");
}
