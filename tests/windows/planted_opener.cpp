// Read by the window check's own test, never compiled: an opener of a window
// that no entry of the window list makes, which the check must refuse.
void apriNessuno()
{
    Platform::messages().execModal(openedWindow(frmGrigliaNessuno));
}
