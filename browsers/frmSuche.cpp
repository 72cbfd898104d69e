#include "browsers/frmSuche.h"

frmSuche::frmSuche(QWidget *parent) : QDialog(parent) {}

void frmSuche::Zeigen() {}
