// SPDX-License-Identifier: GPL-3.0-or-later
// Opening attachments: which content types and names may go to the
// desktop, the private folder, the file's mode, and emptying the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "area_fixture.h"
#include "store/open/attachment_opening.h"
#include "store/open/content_type.h"
#include "store/text/mime/article_text.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

// Checks the path an attachment takes to the desktop in three stages: the verdict on its name and
// declared type, the choice of the folder, and the writing of a real article's attachments into
// it. The first two tests work on strings alone, while the last indexes an article and looks at
// the resulting files and their modes. That last test is one sequence over a single folder, so its
// steps depend on their order.
TEST(CheckOpenable, PassiveTypesWhoseNameAgreesOnly) {
  const struct {
    const char* Name;
    const char* File;
    const char* Type;
    // True only where the type may be opened and the extension agrees with it. The case of the
    // extension does not matter: cat.PNG passes as image/png, while cat.pdf with the same type
    // does not.
    bool Opens;
  } cases[] = {
      {"a picture", "cat.PNG", "image/png", true},
      {"a PDF", "report.pdf", "application/pdf", true},
      {"plain text", "notes.txt", "text/plain", true},
      {"sound", "song.mp3", "audio/mpeg", true},
      {"video", "clip.webm", "video/webm", true},
      {"a picture named as a PDF", "cat.pdf", "image/png", false},
      {"plain text named as a script", "run.sh", "text/plain", false},
      {"plain text named as a desktop entry", "app.desktop", "text/plain", false},
      {"no extension", "README", "text/plain", false},
      {"HTML, which runs scripts", "page.html", "text/html", false},
      {"SVG, which runs scripts", "logo.svg", "image/svg+xml", false},
      {"a program named as a picture", "cat.png", "application/x-executable", false},
      {"a script named as text", "notes.txt", "text/x-shellscript", false},
      {"a content of no known type", "x.txt", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TResult checked = CheckOpenable(c.File, c.Type);
    EXPECT_EQ(checked.Ok(), c.Opens);
    // Problem() is read only after a failure. The kind must be Refused, and the text must not be
    // empty, so that there is a reason to show.
    if (checked.Failed()) {
      EXPECT_EQ(checked.Problem().Kind, TProblemKind::Refused);
      EXPECT_FALSE(checked.Problem().Text.empty());
    }
  }
  EXPECT_NE(CheckOpenable("page.html", "text/html").Problem().Text.find("HTML can run scripts"), std::string::npos);
}

TEST(OpenFolderPath, RuntimeDirElseCacheElseHome) {
  EXPECT_EQ(OpenFolderPath("/run/user/1000", "/c", "/h"), "/run/user/1000/tolvane-open");
  EXPECT_EQ(OpenFolderPath("", "/c", "/h"), "/c/tolvane-open");
  // A runtime directory that is not an absolute path is passed over like an empty one. The home
  // directory gets .cache put in between, which a given cache directory does not.
  EXPECT_EQ(OpenFolderPath("relative", "", "/h"), "/h/.cache/tolvane-open");
  // With no usable base the result is empty, not a path at the root such as /tolvane-open.
  EXPECT_EQ(OpenFolderPath("", "", ""), "");
}

// A picture, a program named as a picture, and HTML.
const std::string kArticle =
    "From: a\nSubject: files\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=b\n\n"
    "--b\nContent-Type: text/plain\n\nFiles.\n"
    "--b\nContent-Type: image/png\nContent-Disposition: attachment; filename=dot.png\n"
    "Content-Transfer-Encoding: base64\n\n"
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC\n"
    "--b\nContent-Type: image/png\nContent-Disposition: attachment; filename=fake.png\n"
    "Content-Transfer-Encoding: base64\n\n"
    "f0VMRgIBAQAAAAAAAAAAAAIAPgABAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\n"
    "--b\nContent-Type: text/html\nContent-Disposition: attachment; filename=page.html\n\n"
    "<html><body><script>alert(1)</script></body></html>\n"
    "--b--\n";

TEST(WriteAttachmentToOpen, WritesPassiveFilesPrivatelyAndRemovesTheRest) {
  test::TAreaFixture fixture;
  auto area = fixture.IndexedArea("un", test::Rnews(kArticle));
  ASSERT_EQ(area->Articles.Count(), 1u);
  const TResultOf<TArticleText> text = ReadArticleText(*area, area->Articles.At(0));
  ASSERT_TRUE(text.Ok());
  // The leading text part is not counted, so the indexes used below are 0 for dot.png, 1 for
  // fake.png and 2 for page.html.
  ASSERT_EQ(text.Value().Attachments.size(), 3u);
  const std::string folder = fixture.Dir.File("open");

  const TResultOf<std::string> picture =
      WriteAttachmentToOpen(*area, area->Articles.At(0), text.Value().Attachments[0], folder);
  ASSERT_TRUE(picture.Ok()) << picture.Problem().Describe();
  EXPECT_EQ(picture.Value(), folder + "/dot.png");
  EXPECT_EQ(ContentMediaType(picture.Value()), "image/png");
  struct stat status {};
  ASSERT_EQ(::stat(folder.c_str(), &status), 0);
  // st_mode also holds the file type, so the mask keeps just the permission bits for the
  // comparison.
  EXPECT_EQ(status.st_mode & 0777, 0700u) << "the folder is this user's alone";
  ASSERT_EQ(::stat(picture.Value().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u) << "readable by this user, never executable";
  // Writing the same attachment twice forces a name clash. The number goes in front, so the
  // extension still agrees with the type.
  const TResultOf<std::string> again =
      WriteAttachmentToOpen(*area, area->Articles.At(0), text.Value().Attachments[0], folder);
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(again.Value(), folder + "/2-dot.png") << "a file already there stays";

  // The name and declared type of fake.png agree, as cat.PNG's do above, so its refusal has to
  // come from its content. The HTML is already refused by its type.
  for (std::size_t refused : {1u, 2u}) {
    SCOPED_TRACE(text.Value().Attachments[refused].Name);
    const TResultOf<std::string> written =
        WriteAttachmentToOpen(*area, area->Articles.At(0), text.Value().Attachments[refused], folder);
    ASSERT_TRUE(written.Failed());
    EXPECT_EQ(written.Problem().Kind, TProblemKind::Refused);
    EXPECT_FALSE(std::filesystem::exists(folder + "/" + text.Value().Attachments[refused].Name)) << "nothing left";
  }

  // By now the folder holds dot.png and 2-dot.png, so both the files and the folder itself have to
  // go. The mkdir below relies on that, as it fails on an existing path.
  EmptyOpenFolder(folder);
  EXPECT_FALSE(std::filesystem::exists(folder));

  // A folder others may enter is not used.
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  // This attachment was accepted twice above, so what makes the difference here is the folder's
  // mode.
  const TResultOf<std::string> open =
      WriteAttachmentToOpen(*area, area->Articles.At(0), text.Value().Attachments[0], folder);
  ASSERT_TRUE(open.Failed());
  EXPECT_EQ(open.Problem().Kind, TProblemKind::Refused);
}

}  // namespace
}  // namespace tolvane
