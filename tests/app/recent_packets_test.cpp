// SPDX-License-Identifier: GPL-3.0-or-later
// The recent packets kept in the state file: newest first, at most ten, a
// packet opened again moved to the front with its count, and what the file
// holds read back.
#include <gtest/gtest.h>

#include "app/recent_packets.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

TEST(RecentPackets, NewestFirstAtMostTenAndReadBackFromTheStateFile) {
  test::TTempDir dir;
  const std::string path = dir.File("state/state.ini");
  EXPECT_TRUE(LoadRecentPackets(path).empty());
  std::vector<TRecentPacket> recent;
  for (int i = 0; i < 12; ++i) RememberRecentPacket(recent, "/p/" + std::to_string(i) + "/AREAS");
  ASSERT_EQ(recent.size(), 10U);
  EXPECT_EQ(recent.front().Path, "/p/11/AREAS");
  EXPECT_EQ(recent.back().Path, "/p/2/AREAS");
  recent[4].Unread = 7;
  const std::string again = recent[4].Path;
  RememberRecentPacket(recent, again);
  EXPECT_EQ(recent.front(), (TRecentPacket{again, 7})) << "moved up with its count";
  EXPECT_EQ(recent.size(), 10U);
  recent[1].Unread = 0;

  ASSERT_TRUE(SaveRecentPackets(path, recent).Ok());
  EXPECT_EQ(LoadRecentPackets(path), recent);
  // The frame's place in the same file stays; a damaged count reads as unknown.
  test::WriteFile(path, "[Frame]\nGeometry=abc\n[Recent]\nPath1=/a\nUnread1=x\nPath2=/b\nUnread2=3\n");
  EXPECT_EQ(LoadRecentPackets(path), (std::vector<TRecentPacket>{{"/a", std::nullopt}, {"/b", 3}}));
  ASSERT_TRUE(SaveRecentPackets(path, {{"/c", 1}}).Ok());
  EXPECT_NE(test::ReadFile(path).find("Geometry=abc"), std::string::npos);
  EXPECT_EQ(LoadRecentPackets(path), (std::vector<TRecentPacket>{{"/c", 1}}));
}

}  // namespace
}  // namespace tolvane
