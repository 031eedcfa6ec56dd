// SPDX-License-Identifier: GPL-3.0-or-later
// An article's text without the MIME reader: the store's own, and the
// module's for an article it does not read as MIME.
#include <cstdio>

#include "store/text/display_text.h"
#include "store/text/mime/article_text.h"
#include "store/text/mime/mime_module.h"

namespace tolvane {

// Composes what is shown for an article that is not split into MIME parts, and the labels for
// attachments. ShowAsItStands rebuilds Display and Quote from the raw bytes and drops earlier
// attachments, while AttachmentLabel takes its size wording from SizeText. Units change at 1024,
// so 1023 stays "1023 bytes" and 1536 becomes "1.5 KB".
std::string SizeText(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  char text[32];
  if (bytes < 1024 * 1024) {
    std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1024);
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  }
  return text;
}

std::string AttachmentLabel(const TAttachment& attachment) {
  return (attachment.Name.empty() ? std::string("(no name)") : attachment.Name) + ", " + attachment.Type + ", " +
         (attachment.SizeEstimated ? "about " : "") + SizeText(attachment.Size) +
         (attachment.Incomplete ? ", incomplete" : "");
}

void ShowAsItStands(std::string_view separator, std::string_view bytes, bool cut, TArticleText& text) {
  text.Display.assign(LineFeedsOnly(TextInCharset(separator, {}).Utf8));
  text.Display += DisplayText(bytes);
  // The cut notice below needs a line of its own, even after a body without a final line feed.
  if (!text.Display.empty() && text.Display.back() != '\n') text.Display += '\n';
  if (cut) text.Display += "[The article is cut here: only its first " + SizeText(kMaxTextPartBytes) + " are shown]\n";
  text.Quote = DisplayText(bytes);
  text.Attachments.clear();
}

}  // namespace tolvane
