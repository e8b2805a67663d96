#pragma once
// A CUPS server of the test's own: cupsd in the foreground, its configuration, socket, spool
// (which keeps the documents of its jobs) and logs in a temporary folder, and one queue that
// prints into PDF files in that folder through cups-pdf. The computer's own CUPS server is never asked: the program reaches this
// one through CUPS_SERVER (and libcups's own server setting, in case the process used CUPS
// before). cupsd runs its backends as root and cups-pdf takes the settings of a queue from
// /etc/cups (a file of this test's own, removed again), so starting needs root.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#if __has_include(<cups/cups.h>)
#include <cups/cups.h>
#define SIAGE_TEST_LIBCUPS 1
#endif

class OwnCupsServer {
public:
    OwnCupsServer() = default;
    OwnCupsServer(const OwnCupsServer&) = delete;
    OwnCupsServer& operator=(const OwnCupsServer&) = delete;
    ~OwnCupsServer() { stop(); }

    // Starts the server and adds the queue; empty when it runs, else why it cannot here.
    QString start()
    {
        if (::geteuid() != 0) return QStringLiteral("starting a CUPS server of its own needs root");
        const QString cupsd = tool("cupsd");
        const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        if (cupsd.isEmpty() || tool("lpadmin").isEmpty() || tool("lpstat").isEmpty())
            return QStringLiteral("CUPS is not installed (cups)");
        if (!QFileInfo::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")) || !QFileInfo::exists(ppd))
            return QStringLiteral("cups-pdf is not installed (printer-driver-cups-pdf)");
        if (!dir_.isValid()) return QStringLiteral("no temporary folder");
        const QString d = dir_.path();
        // The filters run as the user lp: they must reach the spool and the temporary folder.
        QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup |
                                     QFile::ExeOther);
        for (const char* sub : {"root", "spool", "cache", "state", "log", "out", "tmp"})
            QDir(d).mkpath(QString::fromLatin1(sub));
        ::chmod(QFile::encodeName(d + QStringLiteral("/tmp")).constData(), 01777);
        socket_ = d + QStringLiteral("/cups.sock");
        write(d + QStringLiteral("/root/cupsd.conf"),
              QStringLiteral("LogLevel info\nListen %1\nBrowsing No\nBrowseLocalProtocols none\n"
                             "WebInterface No\nDefaultAuthType None\nPreserveJobFiles Yes\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(socket_));
        write(d + QStringLiteral("/root/cups-files.conf"),
              QStringLiteral("ServerRoot %1/root\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                             "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\nPrintcap %1/state/printcap\n"
                             "User lp\nGroup lp\nSystemGroup root\n")
                  .arg(d));
        // The queue's own cups-pdf settings: the PDF files land in out/.
        instance_ = QStringLiteral("siagetest%1x%2").arg(::getpid()).arg(QFileInfo(d).fileName().right(6));
        pdfConf_ = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(instance_);
        write(pdfConf_, QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/pdfspool\nLog %1/log\n"
                                       "GSTmp %1/tmp\nGrp root\n")
                            .arg(d));
        if (!QFileInfo::exists(pdfConf_)) return QStringLiteral("cannot write ") + pdfConf_;

        server_.setProgram(cupsd);
        server_.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/root/cupsd.conf"),
                              QStringLiteral("-s"), d + QStringLiteral("/root/cups-files.conf")});
        server_.setStandardOutputFile(d + QStringLiteral("/log/cupsd.out"));
        server_.setStandardErrorFile(d + QStringLiteral("/log/cupsd.out"));
        // Should the test die, its server goes with it.
        server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        server_.start();
        if (!server_.waitForStarted(10000)) return QStringLiteral("cupsd does not start");
        bool running = false;
        for (int i = 0; i < 200 && !running && server_.state() == QProcess::Running; ++i) {
            running = run("lpstat", {QStringLiteral("-r")}).contains(QStringLiteral("is running"));
            if (!running) QThread::msleep(100);
        }
        if (!running) return QStringLiteral("cupsd does not answer on its socket: ") + log();
        run("lpadmin", {QStringLiteral("-p"), queue(), QStringLiteral("-E"), QStringLiteral("-v"),
                        QStringLiteral("cups-pdf:/") + instance_, QStringLiteral("-P"), ppd});
        if (!run("lpstat", {QStringLiteral("-p"), queue()}).contains(queue()))
            return QStringLiteral("the queue could not be added: ") + log();
        qputenv("CUPS_SERVER", socket_.toLocal8Bit());
#ifdef SIAGE_TEST_LIBCUPS
        cupsSetServer(socket_.toLocal8Bit().constData());
#endif
        return QString();
    }

    QString queue() const { return QStringLiteral("SiageTestPDF"); }
    QString outFolder() const { return dir_.path() + QStringLiteral("/out"); }
    // The documents of the jobs as the program sent them (the server keeps them).
    QStringList jobFiles() const
    {
        const QString spool = dir_.path() + QStringLiteral("/spool/");
        QStringList files = QDir(spool).entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name);
        for (QString& f : files) f.prepend(spool);
        return files;
    }
    qint64 pid() const { return server_.processId(); }

    // The jobs of the queue not finished yet (pending, held, printing or stopped).
    QString activeJobs() { return run("lpstat", {QStringLiteral("-o"), queue()}).trimmed(); }
    QString completedJobs()
    {
        return run("lpstat", {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue()})
            .trimmed();
    }
    // Waits until the queue has no job left to do, at most `seconds`; whether it came to that.
    bool waitIdle(int seconds)
    {
        for (int i = 0; i < seconds * 5; ++i) {
            if (activeJobs().isEmpty()) return true;
            QThread::msleep(200);
        }
        return false;
    }
    // The end of the server's log, for a failure's message.
    QString log() const
    {
        QFile f(dir_.path() + QStringLiteral("/log/error_log"));
        if (!f.open(QIODevice::ReadOnly)) return QString();
        const QByteArray all = f.readAll();
        return QString::fromUtf8(all.right(3000));
    }

    // Removes the queue (and any job it holds), stops cupsd by its pid, and removes the
    // queue's cups-pdf settings; the temporary folder goes with the object.
    void stop()
    {
        if (server_.state() == QProcess::Running) {
            run("lpadmin", {QStringLiteral("-x"), queue()});
            server_.terminate();
            if (!server_.waitForFinished(15000)) {
                server_.kill();
                server_.waitForFinished(5000);
            }
        }
        if (!pdfConf_.isEmpty()) QFile::remove(pdfConf_);
        pdfConf_.clear();
        if (!socket_.isEmpty()) {
            qunsetenv("CUPS_SERVER");
#ifdef SIAGE_TEST_LIBCUPS
            cupsSetServer(nullptr);
#endif
            socket_.clear();
        }
    }
    bool running() const { return server_.state() == QProcess::Running; }

private:
    static QString tool(const char* name)
    {
        const QString n = QString::fromLatin1(name);
        QString path = QStandardPaths::findExecutable(n);
        if (path.isEmpty()) path = QStandardPaths::findExecutable(n, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        return path;
    }
    static void write(const QString& path, const QString& text)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text.toUtf8());
    }
    // A CUPS command against this server; its standard output.
    QString run(const char* name, const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CUPS_SERVER"), socket_);
        p.setProcessEnvironment(env);
        p.start(tool(name), args);
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return QString();
        }
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QTemporaryDir dir_;
    QProcess server_;
    QString socket_;
    QString instance_;
    QString pdfConf_;
};
