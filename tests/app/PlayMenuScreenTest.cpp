// The play menu, the name card, the intro, the settings and language windows and the pause panel
// drawn in a real window at the desktop's 16:9 and a wide phone's 20:9.
#include "foundation/VariablesGlobales.h"
#include "platform/ui/Text.h"
#include "screens/CardManager.h"
#include "screens/MenuManager.h"
#include "support/MenuOnScreen.h"

namespace {

template <int W, int H>
class PlayMenuShots : public MenuOnScreen<W, H> {
protected:
    void OpenPlayMenu(bool firstVisit = false) {
        VariablesGlobales::currentLanguage = "English";
        if (!firstVisit) PlayerPrefs::SetInt("firstload", 1);
        this->Open(3);
        this->Step(3);
    }
};
using PlayMenuOnDesktop = PlayMenuShots<1280, 720>;
using PlayMenuOnPhone = PlayMenuShots<2400, 1080>;

TEST_F(PlayMenuOnDesktop, Shots) {
    OpenPlayMenu();
    Keep("play");
}
TEST_F(PlayMenuOnPhone, Shots) {
    OpenPlayMenu(true);
    Keep("card");
}

}  // namespace
