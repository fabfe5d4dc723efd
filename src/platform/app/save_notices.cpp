#include "platform/app/save_notices.h"

#include <string>

#include "platform/save/save_store.h"
#include "platform/ui/notice_panel.h"

namespace cs {

void SaveNotices::endFrame(Engine& engine) {
  const auto notices = m_save.notices();
  if (notices.size() <= m_shown) return;
  // Several at once (a damaged save set aside, then a full disk) share one window.
  std::string text;
  for (std::size_t i = m_shown; i < notices.size(); ++i)
    text += (text.empty() ? "" : "\n") + notices[i];
  m_shown = notices.size();
  NoticePanel::show(engine, kTitle, text);
}

}  // namespace cs
