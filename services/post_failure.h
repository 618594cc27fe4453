#pragma once
// What a failed post tells the user. The Error event of a post carries the
// HTTP status of an answer outside 2xx, or a negative code for a post that
// got no usable answer: Qt's network error negated, or one of the codes
// below. Each kind of failure gets its own plain message naming the host;
// only a connection that could not be made says "Unable to connect".
#include <QString>

namespace services {

enum PostFailure : int {
    // The answer grew past the size limit and was not read further.
    AnswerTooLarge = -1001,
    // The whole post took longer than its limit.
    AnswerTooSlow = -1002,
};

QString failureMessage(int errorCode, const QString& host);

// A 2xx answer that does not hold what the window asked for.
QString notAnUpdateReplyMessage(const QString& host);

// "404 Not Found": the status with its standard phrase; the number alone
// for a status without one.
QString statusText(int status);

} // namespace services
