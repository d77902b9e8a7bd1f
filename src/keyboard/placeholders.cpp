// Placeholders until the keyboard picture and the key map are built.
#include "keyboard/key_map.h"
#include "keyboard/keyboard_picture.h"

namespace keyboard {

void drawKeyboardPicture(GameState&, Platform&) {}
const KeyMap& keyMap() {
    static const KeyMap map{};
    return map;
}
const KeyMapEntry* findKeyMapEntry(std::string_view) { return nullptr; }
void lightKeySquare(GameState&, const KeyMapEntry&, Platform&) {}
void unlightSpaceBar(float&, Platform&) {}

}  // namespace keyboard
