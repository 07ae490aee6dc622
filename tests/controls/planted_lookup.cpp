// Read by the controls check only, never built: a window that looks a control
// of its editor up by name, which the check must refuse.
void TfrmPiantato::FormCreate()
{
    DBEditPiantato = form()->control<DataEdit>(QStringLiteral("DBEditPiantato"));
}
