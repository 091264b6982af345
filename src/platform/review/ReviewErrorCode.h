#pragma once
// The error codes the store's review operations complete with.
#include <optional>
#include <string_view>

namespace Engine {

enum class ReviewErrorCode { NoError, StoreNotFound, NetworkError, InvalidRequest, InternalError, ErrorUnknown };

// The code's name as written ("NetworkError").
const char* NameOf(ReviewErrorCode code);
std::optional<ReviewErrorCode> ReviewErrorCodeFromName(std::string_view name);

}  // namespace Engine
