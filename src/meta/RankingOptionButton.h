#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

// A filter button of the rankings window; the image on its object shows whether it is selected.
class RankingOptionButton : public Behaviour {
public:
    Ref<Text> highlightText;  // not read

    // The button's press: the rankings change to its filter.
    virtual void OnClickButton();
    virtual void UnselectButton();
    virtual void SelectButton();
};
