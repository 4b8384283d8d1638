#include "backend/slots/rules/rule_book.h"

namespace Backend {

RuleBook StandardRules() {
  RuleBook book;
  book.emplace(kFreeTokensRules, MakeFreeTokensRules);
  return book;
}

}  // namespace Backend
