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
  if (Refusal_) return *Refusal_;
  return LoadArticles(progress, cancel);
}

void TGroup::ForgetIndexIfChanged() {
  if (!Loaded_ || Refusal_ || !IndexedFile_ || Users_ > 0) return;
  const TResultOf<TDescriptor> file = OpenRegularFile(FileName, O_RDONLY, "Cannot open the file");
  if (file.Ok() && IsIndexedFile(file.Value().Get(), *IndexedFile_)) return;
  Articles.Clear();
  IndexedFile_.reset();
  Count = 0;
  Loaded_ = false;
}

void TGroup::Refuse(TProblem problem) {
  Refusal_ = std::move(problem);
  Loaded_ = true;
  Articles.Build({});
  Count = 0;
}

}  // namespace tolvane
