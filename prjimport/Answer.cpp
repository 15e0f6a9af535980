#include "Answer.h"

#include "ReportParts.h"
#include "UnheldReading.h"

namespace prjimport {

Answer answerOf(const Conversion& conversion) {
  Answer answer;
  if (conversion.error) return answer;
  const Conversion* rewritten = conversion.rewritten.get();
  // A file that converts but names no system may be named by its rewrite (a file whose
  // names the converter reads as empty): the rewrite's system is the answer then.
  const bool rewriteNames =
      rewritten != nullptr && rewritten->ok && systemFound(*rewritten) != nullptr;
  if (conversion.ok && (systemFound(conversion) != nullptr || !rewriteNames)) {
    answer.reading = &conversion;
  } else if (rewritten != nullptr && rewritten->ok) {
    answer.reading = rewritten;
    answer.rewritten = true;
  }
  if (answer.reading != nullptr) {
    answer.system = systemFound(*answer.reading);
    if (answer.system != nullptr) {
      answer.kind = answer.rewritten ? AnswerKind::AfterRewriting : AnswerKind::AsWritten;
      return answer;
    }
  }
  // A system the host cannot hold names the file better than a reading without a code (a
  // rewrite that writes the method as a host type of no catalogue system).
  if (const hostref::UnheldSystem* unheld = unheldAnswerOf(conversion)) {
    answer.kind = AnswerKind::HostCannotHold;
    answer.reading = nullptr;
    answer.unheld = unheld;
    answer.system = &unheld->info;
    answer.rewritten = conversion.unheld == std::nullopt;
    return answer;
  }
  answer.kind = answer.reading != nullptr ? AnswerKind::WithoutCode : AnswerKind::NotConverted;
  return answer;
}

const char* answerKindName(AnswerKind kind) {
  switch (kind) {
    case AnswerKind::AsWritten:
      return "as written";
    case AnswerKind::AfterRewriting:
      return "after rewriting";
    case AnswerKind::HostCannotHold:
      return "host cannot hold";
    case AnswerKind::WithoutCode:
      return "without a code";
    case AnswerKind::NotConverted:
      return "not converted";
    case AnswerKind::Unreadable:
      return "unreadable";
  }
  return "unreadable";
}

std::vector<std::string> answerWarnings(const Conversion& conversion) {
  std::vector<std::string> out;
  const Answer answer = answerOf(conversion);
  if (answer.reading != nullptr) out = answer.reading->identification.warnings;
  if (answer.rewritten && conversion.claim && conversion.claim->warning())
    out.push_back(conversion.claim->text);
  if (conversion.data && conversion.data->warning) out.push_back(*conversion.data->warning);
  return out;
}

bool needsLook(const Conversion& conversion) {
  return answerOf(conversion).kind != AnswerKind::AsWritten || !answerWarnings(conversion).empty();
}

std::string changesText(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " change" : " changes");
}

}  // namespace prjimport
