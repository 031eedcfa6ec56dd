#include "store/group.h"

#include "store/encoding.h"

namespace tolvane {

void TGroup::SetEncoding(std::string_view letters) {
  Encoding = letters;
  Format = EncodingOf(letters);
}

TResult TGroup::OpenArticles(const TIndexProgress& progress) {
  if (Refusal) return *Refusal;
  return LoadArticles(progress);
}

void TGroup::Refuse(TProblem problem) {
  Refusal = std::move(problem);
  Loaded = true;
  Articles.Build({});
  Count = 0;
}

}  // namespace tolvane
