/*
 * Decides at start-up whether to warn about missing or old copies. mostraSeServe() collects the
 * settings, the time and the last verified copy, lets daRicordare() decide and testo() word the
 * message, then stores the day. Those two work from their arguments alone, with the time passed
 * in, so they can be tried with any date.
 */
#include "PromemoriaCopia.h"

#include "Clock.h"
#include "CopieCartella.h"
#include "Globali.h"
#include "ImpostazioniCopie.h"
#include "Messages.h"
#include "PercorsoFile.h"
#include "Platform.h"

#include <QDir>

namespace PromemoriaCopia {

namespace {

const QString whatToDo = QStringLiteral("\n\nGli archivi della parrocchia non si possono ricostruire: fare una \"Copia di sicurezza\" "
                                        "dalla scheda Attività della finestra principale.");

} // namespace

bool daRicordare(const QDateTime &adesso, const std::optional<QDateTime> &ultima, const QDate &dal, int giorni,
                 const QDate &ultimoPromemoria)
{
    if (giorni <= 0 || ultimoPromemoria == adesso.date())
        return false;
    // Counted in calendar days, as the reminder tells them.
    const QDate since = ultima ? ultima->date() : dal;
    // With 7 days and a copy made on 1 March at any hour, the reminder is first due on 8 March.
    // With neither a copy nor a valid first day there is nothing to count from, so none is given.
    return since.isValid() && since.addDays(giorni) <= adesso.date();
}

QString testo(const QDateTime &adesso, const std::optional<QDateTime> &ultima, const QString &cartella)
{
    // This case comes first, so that a folder not yet chosen is not reported as a folder without
    // copies.
    if (cartella.isEmpty())
        return QStringLiteral("Non è ancora stata scelta la cartella delle copie di sicurezza: sceglierla in Opzioni.") + whatToDo;
    if (!ultima)
        return QStringLiteral("Nella cartella %1 non c'è nessuna copia di sicurezza verificata.").arg(QDir::toNativeSeparators(cartella)) +
               whatToDo;
    return QStringLiteral("L'ultima copia di sicurezza verificata è del %1 alle %2, %3 giorni fa.")
               .arg(ultima->toString(QStringLiteral("dd/MM/yyyy")), ultima->toString(QStringLiteral("HH:mm")))
               .arg(ultima->date().daysTo(adesso.date())) +
           whatToDo;
}

void mostraSeServe()
{
    // The copies of a server's archive are the server's.
    if (PercorsoFile::isServerArchive(PercorsoDatabase))
        return;
    try {
        ImpostazioniCopie settings = ImpostazioniCopie::leggi();
        const QDateTime now = Platform::clock().now();
        // The first day is saved at once, whether or not a reminder follows, so that later starts
        // count from it. Without a copy, nothing is due on that same day.
        if (!settings.primoControllo.isValid()) {
            settings.primoControllo = now.date();
            settings.scrivi();
        }
        const std::optional<QDateTime> last =
            CopieCartella::ultimaVerificata(settings.cartella, CopieCartella::origineDi(PercorsoDatabase));
        if (!daRicordare(now, last, settings.primoControllo, settings.giorniPromemoria, settings.ultimoPromemoria))
            return;
        Platform::messages().warning(testo(now, last, settings.cartella), QStringLiteral("Messaggio di avviso"));
        // 'now' was read before the message, so the day stored is the day that was tested.
        settings.ultimoPromemoria = now.date();
        settings.scrivi();
    } catch (...) {
        // A settings file or a folder out of reach does not stop the start.
    }
}

} // namespace PromemoriaCopia
