#pragma once

#include <QString>

class Engine;
class QListWidget;

// Fills the list with the names of the columns an SQL text returns, in their
// order, leaving out the keys, the references and the hidden columns. Nothing is
// reported: a text that fails leaves the list empty.
void CaricaCampi(QListWidget *list, const QString &sql, Engine &connection);

// A column the filter window does not offer: its name in upper case is "ID" or
// "ANNULLATO", or contains "ID_", "_ID" or "HYPER_ID".
bool CampoEscluso(const QString &name);
