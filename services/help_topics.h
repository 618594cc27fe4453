#pragma once
// The eight topics of the built-in help: the caption in the topic list and
// the text, whose first line is the topic's title. Lines end in carriage
// returns.
#include <QString>
#include <vector>

namespace services {

struct HelpTopic {
    QString caption;
    QString text;
};

std::vector<HelpTopic> helpTopics();

} // namespace services
