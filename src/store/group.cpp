#include "store/group.h"

#include "store/encoding.h"

namespace tolvane {

void TGroup::MakeFolder(const std::string& path) {
  FileName = path;
  Name = "Folder -- " + path;
  Encoding.assign(1, 'm');
  Description.clear();
  Count = 0;
}

bool TGroup::IsMessageStart(std::string_view line) const {
  return tolvane::IsMessageStart(EncodingLetter(), line);
}

}  // namespace tolvane
