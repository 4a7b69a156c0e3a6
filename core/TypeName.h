// TypeName.h — the registry name of an app class: its class name, spelled once in the class.
// Save keys, screen names and singleton messages use it; it never comes from typeid.
#pragma once

#define PROPBOX_TYPE_NAME(Name)                             \
public:                                                     \
    static constexpr const char* kTypeName = #Name;         \
    virtual const char* TypeName() const { return kTypeName; } \
private:
