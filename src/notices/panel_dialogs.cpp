// Closing a panel's dialogs with the panel.
#include "notices/panel_dialogs.h"

namespace quarry {

void PanelDialogs::Tick() {
  const bool shown = IsActive(Panel);
  if (shown_ && !shown)
    for (const ObjectRef& dialog : Dialogs) SetActive(dialog, false);
  shown_ = shown;
}

}  // namespace quarry
