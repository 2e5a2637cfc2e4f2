// The information dialog's texts.
#include "screens/dialogs.h"

namespace quarry {

void OpenInfo::Fill() {
  SetLabel(Title, " Test ! ");
  SetLabel(Mid, " Test ");
  SetLabel(Ok, " Test ");
}

}  // namespace quarry
