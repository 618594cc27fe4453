#pragma once
// The one way the program talks to its web service: a URL-encoded form posted
// for a window, whose outcome reaches the window's HTTP socket control as an
// event. A 2xx answer raises PageReceived; any other status, a redirect, a
// transport failure or a time-out raises Error. Nothing else ever counts as
// an answer.
#include "platform/ui/nonvisual.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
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
// as %2B, since form decoders read a bare "+" as a blank.
QByteArray encodeForm(const FormFields& fields);

// The address of a page of the web service: the product site and the path.
QUrl serviceUrl(const QString& path);

// The Error event's code is the HTTP status of an answer outside 2xx, or a
// negative code for a request that got no answer (no connection, a dropped
// one, a time-out). The message the user sees for either.
QString failureMessage(int errorCode);
QString connectionFailureMessage();
QString serverFailureMessage();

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

    // A post that moves no data for this long fails (20 s; tests shorten it).
    static int transferTimeout();
    static void setTransferTimeout(int milliseconds);

private:
    void finished(QNetworkReply* reply);

    platform::ui::HTTPSocket* socket_;
    std::unique_ptr<QNetworkAccessManager> network_;
    QPointer<QNetworkReply> reply_;
};

} // namespace services
