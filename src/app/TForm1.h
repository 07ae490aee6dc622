#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The main window: the launcher of every archive, and the owner of the
// start-up sequence, of "Lavora in Rete" and of the exit.
class TForm1 : public QDialog
{
    Q_OBJECT

public:
    static constexpr int helpContext = 100; // its topic in the help (F1, "Aiuto")
    explicit TForm1(QWidget *parent = nullptr);

    QTabWidget *pgcBarra;
    QWidget *tabArchivio, *tabAttivita, *tabStampe;
    QLabel *Label1;
    QPlainTextEdit *Memo1;
    QPushButton *cmdConnessione;
    QToolButton *btnHelp, *btnLavoraRete, *btnEsci;

    // The start-up sequence; runs while it has not reached its end.
    void FormActivate();
    // Closes and reopens every standing query; makes sure this computer has
    // its notice row.
    void cmdConnessioneClick();
    void btnLavoraReteClick();
    void btnEsciClick();
    // The archive opened again from the start of the sequence (after a copy
    // was put in its place): its upgrade, its password, its queries.
    void riapriArchivio();

    // The launcher buttons (the table of LauncherButtons.cpp says which is where).
    void btnAttivitaOpzioniClick();
    void btnUtilityRealizzazioneClick();
    void btnStampeFedeliClick();
    // "Parrocchia": the parish record's window, then its name in the caption
    // and in the licensee's line at once.
    void btnParrocchiaClick();

    // Whether the program was told to end (a wrong password, "Esci").
    bool terminato() const { return m_terminato; }

    // The design text of Label1, before the parish name is appended.
    static QString designCaptionLabel1();

    // True when the start-up has opened the archive; otherwise tells the user
    // how to choose one.
    static bool archivioPronto();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildLauncher();
    void buildBottom(class QVBoxLayout *layout);
    bool avvio();
    void trovaDatabase();
    void controllaGuida();
    void apriConnessione();
    bool eseguiScriptAggiornamento();
    bool controllaPassword();
    void pulisciAvvisiDelComputer();
    void leggiParrocchia();
    void mostraPromemoria();
    void scriviPercorso(const QString &path);
    void provaArchivio(const QString &path);
    void passaAllArchivio(const QString &path);
    void tornaAllArchivio(const QString &path);
    void windowLeft();
    void terminaProgramma();
    void EseguiComando(const QString &sql);
    void btnHelpClick();

    bool m_terminato = false;
    bool m_avvioInCorso = false;
    // The sequence stopped at an error and waits for the user to act: another
    // archive chosen, or the window left and activated again.
    bool m_avvioInAttesa = false;
    bool m_sceltaArchivioInCorso = false;
};

extern TForm1 *Form1;
