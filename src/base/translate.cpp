#include "base/translate.h"

#include <atomic>
#include <vector>

namespace lcf {
namespace {

// Set once by a front end before any work starts; sweeps read it from threads.
std::atomic<Translator> g_translator{nullptr};

}  // namespace

std::optional<Language> LanguageFromCode(std::string_view code) {
  if (code == "ru") return Language::Russian;
  if (code == "en") return Language::English;
  return std::nullopt;
}

const char* LanguageCode(Language language) { return language == Language::English ? "en" : "ru"; }

void SetTranslator(Translator translator) { g_translator.store(translator); }

std::string Tr(const char* context, const char* source) {
  const Translator translator = g_translator.load();
  if (translator) {
    std::string text = translator(context, source);
    if (!text.empty()) return text;
  }
  return source;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> values(args);
  std::string text;
  text.reserve(pattern.size() + 16 * values.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (c == '%' && next >= '1' && next <= '9' && static_cast<size_t>(next - '1') < values.size()) {
      text += values[next - '1'];
      ++i;
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace lcf
