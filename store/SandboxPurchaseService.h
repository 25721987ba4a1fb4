#pragma once
// The desktop's own purchase service: a sandbox store in the game's process. No payment is taken; each
// purchase opens the test-purchase dialog (PurchaseModal), whose APPROVE pays it, DECLINE refuses it and
// LATER defers it. A deferred purchase is asked again the next time the service starts.
#include "store/PurchaseService.h"

class SandboxPurchaseService : public PurchaseService {
public:
    SandboxPurchaseService() = default;
    // The dialog forgets the questions it holds for this service.
    ~SandboxPurchaseService() override;
    std::string Mode() const override { return "sandbox"; }

protected:
    void Ask(const Transaction& transaction) override;
    void OnReady(const std::vector<Transaction>& waiting) override;
};
