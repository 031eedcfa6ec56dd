// SPDX-License-Identifier: GPL-3.0-or-later
// Comparing texts that may be large (whole files, dumps of a large index):
// a mismatch is told by both sizes, the first offset where they differ and
// a few bytes around it, never by a diff of the whole, which for texts of
// megabytes takes gigabytes.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

namespace tolvane::test {

// Success when `actual` and `expected` hold the same bytes.
[[nodiscard]] ::testing::AssertionResult SameText(std::string_view actual, std::string_view expected);

}  // namespace tolvane::test
