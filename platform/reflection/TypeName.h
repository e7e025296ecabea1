// ReadableTypeName: the name of a C++ type as a person writes it, for the messages of
// programming errors (an unregistered component or group type, a wrong visit).
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

std::string ReadableTypeName(const std::type_info& type);
std::string ReadableTypeName(std::type_index type);
