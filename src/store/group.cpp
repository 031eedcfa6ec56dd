// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/group.h"

#include <fcntl.h>

#include "common/file_io.h"
#include "store/index/encoding.h"

namespace tolvane {

void TGroup::SetEncoding(std::string_view letters) {
  Encoding = letters;
  Format = EncodingOf(letters);
}

TResult TGroup::OpenArticles(const TIndexProgress& progress, const TCancelFlag* cancel) {
  if (Refusal) return *Refusal;
  return LoadArticles(progress, cancel);
}

void TGroup::ForgetIndexIfChanged() {
  if (!Loaded || Refusal || !IndexedFile || Users > 0) return;
  const TResultOf<TDescriptor> file = OpenRegularFile(FileName, O_RDONLY, "Cannot open the file");
  if (file.Ok() && IsIndexedFile(file.Value().Get(), *IndexedFile)) return;
  Articles.Clear();
  IndexedFile.reset();
  Count = 0;
  Loaded = false;
}

void TGroup::Refuse(TProblem problem) {
  Refusal = std::move(problem);
  Loaded = true;
  Articles.Build({});
  Count = 0;
}

}  // namespace tolvane
