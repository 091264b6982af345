#pragma once
// What a press of a selected object's contextual button does, answered while the button is shown.
namespace Orvalis::Views {

class IActionButtonResponse {
 public:
  virtual ~IActionButtonResponse() = default;
  virtual void OnClickButton() = 0;
};

}  // namespace Orvalis::Views
