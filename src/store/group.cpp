// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/group.h"

#include <fcntl.h>

#include <algorithm>

#include "common/file_io.h"
#include "store/index/encoding.h"

namespace tolvane {

void TGroup::SetEncoding(std::string_view letters) {
  Encoding = letters;
  Format = EncodingOf(letters);
}

TResult TGroup::OpenArticles(const TIndexProgress& progress, const TCancelFlag* cancel) {
  // Refuse also sets Loaded_, so the refusal is tested first; otherwise a refused area would open
  // as a success.
  if (Refusal_) return *Refusal_;
  if (Loaded_) return {};
  TResult loaded = LoadArticles(progress, cancel);
  // Tests Loaded_, not the result, so a cancelled load keeps the marks for the next try.
  if (Loaded_) RestoreSavedMarks();
  return loaded;
}

void TGroup::LetIndexGo() {
  if (Users_ > 0 || !Loaded_ || Refusal_) return;
  std::vector<std::uint64_t> saved;
  for (std::size_t i = 0; i < Articles.Count(); ++i) {
    if (Articles.At(i).IsSaved()) saved.push_back(Articles.At(i).Offset);
  }
  if (IndexedFile_ && !saved.empty()) {
    // The index is in subject order, while RestoreSavedMarks finds offsets by binary search and
    // needs them ascending.
    std::sort(saved.begin(), saved.end());
    KeptMarks_ = TKeptMarks{*IndexedFile_, std::move(saved)};
  }
  Articles.Clear();
  IndexedFile_.reset();
  Loaded_ = false;
}

void TGroup::RestoreSavedMarks() {
  if (!KeptMarks_) return;
  // Taken out before the checks below, so the marks are tried once and dropped if the file
  // differs.
  const TKeptMarks kept = std::move(*KeptMarks_);
  KeptMarks_.reset();
  if (!IndexedFile_) return;
  const TResultOf<TDescriptor> file =
      OpenRegularFile(FileName, O_RDONLY, TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the file"));
  if (file.Failed() || !IsIndexedFile(file.Value().Get(), kept.File)) return;
  for (std::size_t i = 0; i < Articles.Count(); ++i) {
    TArticle& article = Articles.At(i);
    if (std::binary_search(kept.SavedOffsets.begin(), kept.SavedOffsets.end(), article.Offset)) {
      article.Flags |= TArticle::Saved;
    }
  }
}

void TGroup::ForgetIndexIfChanged() {
  if (Users_ > 0 || !Loaded_ || Refusal_ || !IndexedFile_) return;
  const TResultOf<TDescriptor> file =
      OpenRegularFile(FileName, O_RDONLY, TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the file"));
  // A file that cannot be opened counts as changed, so its index is forgotten too.
  if (file.Ok() && IsIndexedFile(file.Value().Get(), *IndexedFile_)) return;
  Articles.Clear();
  IndexedFile_.reset();
  KeptMarks_.reset();
  Count = 0;
  Loaded_ = false;
}

void TGroup::Refuse(TProblem problem) {
  // Once this is set, LetIndexGo and ForgetIndexIfChanged return early, so neither clears Loaded_
  // on a refused record.
  Refusal_ = std::move(problem);
  Loaded_ = true;
  Articles.Build({});
  Count = 0;
}

}  // namespace tolvane
