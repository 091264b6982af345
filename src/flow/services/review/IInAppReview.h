#pragma once
// A store's review component: prepares the rating dialog (Initialize) and shows it (Show).
namespace Orvalis::Rate {

class IInAppReview {
 public:
  virtual ~IInAppReview() = default;
  virtual void Initialize() = 0;
  virtual void Show() = 0;
};

}  // namespace Orvalis::Rate
