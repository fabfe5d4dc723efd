#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/save_notices.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/save/memory_save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/notice_panel.h"
#include "platform/ui/ui_system.h"

namespace cs {
namespace {

/// A save whose notices a test writes.
class NoticedSave final : public SaveStore {
 public:
  // notices() hands out a view of this vector, so a span taken before the vector changes may no
  // longer be valid.
  std::vector<std::string> lines;

  std::span<const std::string> notices() const override { return lines; }
  int getInt(std::string_view k, int d) const override { return m_store.getInt(k, d); }
  float getFloat(std::string_view k, float d) const override { return m_store.getFloat(k, d); }
  std::string getString(std::string_view k, std::string_view d) const override {
    return m_store.getString(k, d);
  }
  bool hasKey(std::string_view k) const override { return m_store.hasKey(k); }
  void setInt(std::string_view k, int v) override { m_store.setInt(k, v); }
  void setFloat(std::string_view k, float v) override { m_store.setFloat(k, v); }
  void setString(std::string_view k, std::string_view v) override { m_store.setString(k, v); }
  void deleteKey(std::string_view k) override { m_store.deleteKey(k); }

 protected:
  // Writes go straight to m_store, so these hooks have nothing to begin or commit, and a rollback
  // undoes nothing.
  void beginTransaction() override {}
  void commitTransaction() override {}
  void rollbackTransaction() override {}

 private:
  MemorySaveStore m_store;
};

class SaveNoticesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.setService<UiSystem>(&ui);
    engine.addSubsystem(ui);
    engine.addSubsystem(notices);
  }
  // Objects are cleared while both subsystems are still registered, then the subsystems leave in
  // the reverse of the order they joined.
  void TearDown() override {
    engine.clear();
    engine.removeSubsystem(notices);
    engine.removeSubsystem(ui);
  }
  void frame() { engine.frame(1.0f / 60.0f); }
  int openPanels() const {
    int n = 0;
    // Destroyed objects are skipped because one can still be listed among the roots.
    for (GameObject* o : engine.roots())
      if (o->name() == NoticePanel::kObjectName && !o->destroyed()) ++n;
    return n;
  }
  std::string shownText() const {
    GameObject* text = engine.find(NoticePanel::kTextPath);
    return text ? text->getComponent<Label>()->text() : std::string();
  }

  // The engine is declared first and so destroyed last, after the UI that was built on it;
  // likewise the save outlives the notices.
  Engine engine;
  UiSystem ui{engine};
  NoticedSave save;
  SaveNotices notices{save};
};

TEST_F(SaveNoticesTest, EachNoticeIsShownOnceOverTheScene) {
  frame();
  EXPECT_EQ(openPanels(), 0) << "a sound save shows nothing";

  save.lines = {"Save file a is damaged; moved it aside", "Cannot write save file a"};
  frame();
  ASSERT_EQ(openPanels(), 1) << "two at once share one window";
  EXPECT_EQ(shownText(), "Save file a is damaged; moved it aside\nCannot write save file a");
  EXPECT_EQ(engine.find(NoticePanel::kTitlePath)->getComponent<Label>()->text(),
            SaveNotices::kTitle);

  // A start scene that hands over at once does not take the notice with it.
  engine.scenes().registerScene("Next", [](Engine&) {});
  ASSERT_TRUE(engine.scenes().loadNow("Next"));
  frame();
  ASSERT_EQ(openPanels(), 1) << "still there after a scene change";

  // Calls the button's handler directly, without simulating a pointer. Two frames follow, so a
  // panel that closed in the first would have a chance to reopen in the second.
  engine.find(NoticePanel::kOkPath)->getComponent<Button>()->onClick({});
  frame();
  frame();
  EXPECT_EQ(openPanels(), 0) << "OK closes it, and it does not come back";

  // Appended behind the two old lines, which are still in the list, so only the third may appear.
  save.lines.push_back("Save file a is read-only");
  frame();
  ASSERT_EQ(openPanels(), 1);
  EXPECT_EQ(shownText(), "Save file a is read-only") << "only what is new";
}

}  // namespace
}  // namespace cs
