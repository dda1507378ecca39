#pragma once

#include <string>

// What a document needs of the control that shows it: turning a link or image
// name into a file name (with the page's BASE and the folder of the shown file).
class TDocumentOwner {
public:
    virtual ~TDocumentOwner() = default;
    virtual std::string LinkTargetFile(const std::string& name) = 0;
};
