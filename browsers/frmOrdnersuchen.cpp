#include "browsers/frmOrdnersuchen.h"

frmOrdnersuchen::frmOrdnersuchen(QWidget *parent) : QDialog(parent) {}

void frmOrdnersuchen::Zeigen() {}
