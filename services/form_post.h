#pragma once
// The one way the program talks to its web service: a URL-encoded form posted
// for a window, whose outcome reaches the window's HTTP socket control as an
// event. A 2xx answer raises PageReceived; any other status, a redirect, a
// transport failure, a time-out or an answer past the size limit raises
// Error (services/post_failure.h). Nothing else ever counts as an answer.
#include "platform/ui/nonvisual.h"
#include "services/post_failure.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <utility>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace services {

// Fields in the order they are sent.
using FormFields = std::vector<std::pair<QString, QString>>;

// name=value pairs joined by "&", each name and value percent-encoded as
// UTF-8 with only A-Z, a-z, 0-9 and "-._~" left as they are: a "+" is sent
// as %2B, since form decoders read a bare "+" as a blank. Every line break
// (CR, LF or CR LF) goes as CR LF, as browsers send form data.
QByteArray encodeForm(const FormFields& fields);

// The address of a page of the web service: the product site and the path.
QUrl serviceUrl(const QString& path);

class FormPost {
public:
    // The socket gets the events; it belongs to the window that owns the poster.
    explicit FormPost(platform::ui::HTTPSocket* socket);
    // Aborts a post under way: its outcome raises nothing.
    ~FormPost();
    FormPost(const FormPost&) = delete;
    FormPost& operator=(const FormPost&) = delete;

    // Starts the post and returns at once; a post still under way is dropped.
    void post(const QUrl& url, const FormFields& fields);
    void abort();
    bool busy() const { return !reply_.isNull(); }

    // The host of the last post, for the messages that name it.
    QString host() const { return url_.host(); }

    // What a post may take. No real answer of the service comes near them;
    // tests shorten them.
    struct Limits {
        int byteTimeoutMs = 20000;   // the longest wait for the next byte
        int wholeTimeoutMs = 60000;  // the longest whole post
        qint64 answerBytes = 256 * 1024; // the largest answer read
    };
    static const Limits& limits();
    static void setLimits(const Limits& limits);

private:
    void finished(QNetworkReply* reply);
    // Drops the post under way and raises Error with the code.
    void fail(int code);

    platform::ui::HTTPSocket* socket_;
    std::unique_ptr<QNetworkAccessManager> network_;
    QPointer<QNetworkReply> reply_;
    QUrl url_;
    QTimer deadline_;
};

} // namespace services
