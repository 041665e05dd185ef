#pragma once

#include <memory>
#include <string>

namespace eng {
class Node;
}

// The data a tool's operate logic works on, filled from the tool's table row. `model` is the
// scene's model armature (the logics check that it is one); the tool does not own it.
class ToolBean {
public:
    ToolBean() = default;
    ToolBean(const ToolBean&) = default;
    ToolBean& operator=(const ToolBean&) = default;
    virtual ~ToolBean() = default;

    // A copy of the same kind, so that a tool keeps the whole record it is handed.
    virtual std::unique_ptr<ToolBean> clone() const { return std::make_unique<ToolBean>(*this); }

    eng::Node* model = nullptr;
    std::string boneName;
    std::string brushPath;
    std::string targetPath;
    std::string particle;
    std::string soundLoop;
    std::string soundClick;
    std::string animationName;
};

// The level form's record: the bones to re-skin come as the row's brace list, as written.
class MixToolBean : public ToolBean {
public:
    MixToolBean() = default;
    MixToolBean(const MixToolBean&) = default;
    MixToolBean& operator=(const MixToolBean&) = default;
    ~MixToolBean() override = default;

    std::unique_ptr<ToolBean> clone() const override { return std::make_unique<MixToolBean>(*this); }

    std::string changeBoneName;
};
