// Event handlers still to be written: each is bound to its control already
// and does nothing yet.
#include "form.h"

void TForm1::Button1Click(TObject*) {}
void TForm1::Button2Click(TObject*) {}
void TForm1::Button3Click(TObject*) {}
void TForm1::Button4Click(TObject*) {}
void TForm1::Button5Click(TObject*) {}
void TForm1::Button10Click(TObject*) {}
void TForm1::Button11Click(TObject*) {}
void TForm1::Button15Click(TObject*) {}
void TForm1::Button16Click(TObject*) {}
void TForm1::Button17Click(TObject*) {}
void TForm1::Button18Click(TObject*) {}
void TForm1::Button19Click(TObject*) {}
void TForm1::Button20Click(TObject*) {}
