/*
 * Sets an area's encoding, opens it, and forgets or refuses its index, keeping Articles, Count and
 * Loaded in step.
 */
#include "store/group.h"

#include "store/encoding.h"
#include "store/line_reader.h"

namespace tolvane {

void TGroup::SetEncoding(std::string_view letters) {
  Encoding = letters;
  Format = EncodingOf(letters);
}

TResult TGroup::OpenArticles(const TIndexProgress& progress) {
  if (Refusal) return *Refusal;
  return LoadArticles(progress);
}

void TGroup::ForgetIndexIfChanged() {
  if (!Loaded || Refusal || !IndexedFile || Users > 0) return;
  TLineReader reader;
  // A file that no longer opens counts as changed, so its index is dropped too.
  if (reader.Open(FileName).Ok() && IsIndexedFile(reader.Descriptor(), *IndexedFile)) return;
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
