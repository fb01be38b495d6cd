// The one-line text field: typed and pasted text reaches only the field with the focus,
// and what it keeps is one line of whole characters within its length.
#include "engine/text_field.hpp"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/box_container.hpp"
#include "engine/scene_tree.hpp"

namespace quillon {
namespace {

class TextFieldTest : public ::testing::Test {
 protected:
  TextFieldTest() {
    tree.set_size({1080, 1920});
    auto screen = std::make_unique<Node>("Screen");
    screen->set_full_rect();
    auto& column = screen->add<VBox>("Column");
    column.set_full_rect();
    first = &column.add<TextField>("First", "Type here");
    second = &column.add<TextField>("Second");
    first->changed.connect([this](const std::string& text) { seen.push_back(text); });
    tree.set_screen(std::move(screen));
    tree.advance(1.0 / 60.0);
  }
  void tap(Node& node) {
    const Vec2 at = node.global_rect().centre();
    tree.dispatch(InputEvent::press(at));
    tree.dispatch(InputEvent::release(at));
  }

  SceneTree tree;
  TextField* first = nullptr;
  TextField* second = nullptr;
  std::vector<std::string> seen;
};

TEST_F(TextFieldTest, TextGoesOnlyToTheFieldTappedLast) {
  EXPECT_FALSE(tree.dispatch(InputEvent::typed("7"))) << "no field has the focus";
  tap(*first);
  ASSERT_TRUE(first->has_focus());
  EXPECT_TRUE(tree.dispatch(InputEvent::typed("12")));
  EXPECT_TRUE(tree.dispatch(InputEvent::typed(" 345")));
  EXPECT_EQ(first->text(), "12 345");
  EXPECT_EQ(second->text(), "");
  EXPECT_EQ(seen, (std::vector<std::string>{"12", "12 345"}));

  std::string submitted;
  first->submitted.connect([&](const std::string& text) { submitted = text; });
  EXPECT_TRUE(tree.dispatch([] {
    InputEvent enter;
    enter.type = InputEvent::Type::ACCEPT;
    return enter;
  }()));
  EXPECT_EQ(submitted, "12 345");
}

TEST_F(TextFieldTest, BackspaceTakesAWholeCharacterAndPastedLinesBecomeOne) {
  tap(*first);
  tree.dispatch(InputEvent::typed("9\u00e9\u2014"));
  tree.dispatch(InputEvent::key_down(SDLK_BACKSPACE));
  EXPECT_EQ(first->text(), "9\u00e9") << "the three bytes of the dash went together";
  tree.dispatch(InputEvent::key_down(SDLK_BACKSPACE));
  tree.dispatch(InputEvent::key_down(SDLK_BACKSPACE));
  tree.dispatch(InputEvent::key_down(SDLK_BACKSPACE));
  EXPECT_EQ(first->text(), "");

  // Copied from a message: a line break and a tab in it, a bell that should never show.
  first->insert("123\n456\t789\a\r\n");
  EXPECT_EQ(first->text(), "123 456 789  ");
}

TEST_F(TextFieldTest, ALongPasteIsCutAtTheStartOfACharacter) {
  first->set_max_length(5);
  first->insert("1234\u00e9");  // the é would end at byte 6
  EXPECT_EQ(first->text(), "1234");
  first->insert("5678");
  EXPECT_EQ(first->text(), "12345");
  EXPECT_EQ(seen.size(), 2u);
  first->insert("9");
  EXPECT_EQ(seen.size(), 2u) << "a full field changes nothing and says nothing";
}

}  // namespace
}  // namespace quillon
