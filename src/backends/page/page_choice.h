#pragma once
// A small choice that the game keeps (the voice's, the course's layout), in the browser's
// storage under a name of its own; the page's side is js/choice.js.

#include <string>

#include "platform/speech.h"

extern "C" {
// The choice kept last under `name`, written into `text` as UTF-8; "" when none.
void mecano_choice_load(const char* name, char* text, int size);
void mecano_choice_save(const char* name, const char* text);
}

namespace platform::web {

class PageChoice final : public platform::SavedChoice {
  public:
    explicit PageChoice(std::string name) : name_(std::move(name)) {}

    std::string load() override;
    void save(std::string_view text) override;

  private:
    std::string name_;
};

}  // namespace platform::web
