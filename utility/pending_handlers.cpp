// Event handlers still to be written: each is bound to its control already
// and does nothing yet.
#include "form.h"

void TForm1::Button6Click(TObject*) {}
void TForm1::Button7Click(TObject*) {}
void TForm1::Button8Click(TObject*) {}
void TForm1::Button9Click(TObject*) {}
void TForm1::Button12Click(TObject*) {}
void TForm1::Button13Click(TObject*) {}
void TForm1::Button14Click(TObject*) {}
void TForm1::Button21Click(TObject*) {}
void TForm1::ComboBox9Change(TObject*) {}
