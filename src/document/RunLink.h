#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The target of the link a run belongs to, or none: used like an optional
// string, but a run outside links, as most runs are, costs one pointer.
class TRunLink {
public:
    TRunLink() = default;
    TRunLink(std::string_view target)
        : FTarget(std::make_unique<const std::string>(target))
    {
    }
    TRunLink(const char* target)
        : TRunLink(std::string_view(target))
    {
    }
    TRunLink(const std::string& target)
        : TRunLink(std::string_view(target))
    {
    }
    TRunLink(const TRunLink& source)
        : FTarget(source ? std::make_unique<const std::string>(*source) : nullptr)
    {
    }
    TRunLink(TRunLink&&) noexcept = default;
    TRunLink& operator=(TRunLink source) noexcept
    {
        FTarget = std::move(source.FTarget);
        return *this;
    }

    bool has_value() const { return FTarget != nullptr; }
    explicit operator bool() const { return has_value(); }
    const std::string& operator*() const { return *FTarget; }
    const std::string* operator->() const { return FTarget.get(); }
    void reset() { FTarget.reset(); }

    operator std::optional<std::string>() const
    {
        return FTarget ? std::optional<std::string>(*FTarget) : std::nullopt;
    }

    friend bool operator==(const TRunLink& link, std::string_view target)
    {
        return link && *link == target;
    }

private:
    std::unique_ptr<const std::string> FTarget;
};
