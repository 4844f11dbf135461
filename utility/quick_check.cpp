// The quick check: open, add and close of page "Чек" in one press, and a
// reset when one of them fails.
#include "form.h"

void TForm1::Button14Click(TObject* /*Sender*/) {
    // A message raised by a step ends the quick check at once, with no reset.
    Button6Click(this);
    if (FLastResult == 0) {
        Button8Click(this);
        if (FLastResult == 0)
            Button7Click(this);
    }
    if (FLastResult != 0)
        Button9Click(this);
}
