#pragma once

#include <memory>
#include <string>

namespace engine {

// Base of everything that lives in a scene. Each object carries a lifetime
// token; `Ref<T>` watches the token, so a reference reads as absent the
// moment its object is gone.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    // Unique for the whole run; never reused.
    unsigned long long instanceId() const { return id_; }

    std::weak_ptr<const void> lifeToken() const { return token_; }

protected:
    virtual void OnNameChanged() {}

private:
    std::string name_;
    unsigned long long id_;
    std::shared_ptr<const int> token_;
};

}  // namespace engine
