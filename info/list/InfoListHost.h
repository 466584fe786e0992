#pragma once

#include <cstdint>

class CBuffer;
class CDlgInfoText;
struct CInfoItem;

// What the information lists need of the application: the announcement of a new item, the partner
// news client, the main window's information text dialog, the requested company-information
// section and the newest announced item's date and time (the profile's System/InfoDate and
// InfoTime). The shell installs its own at start-up; the default announces nothing, queues
// nothing and has no dialog.
class IInfoListHost {
 public:
  virtual ~IInfoListHost() = default;
  // The item's title in the notifier, with the message sound.
  virtual void ShowNewMessage(const CInfoItem&) {}
  // A request of the partner news interface (its length field and what it counts).
  virtual void QueuePartnerRequest(const CBuffer&) {}
  virtual CDlgInfoText* InfoTextDialog() { return nullptr; }

  std::int32_t newestDate = 0;
  std::int32_t newestTime = 0;
  // The company-information section the next opening of the company-information page shows,
  // written by the fundamentals panel before it opens that page.
  std::int32_t companySection = 0;
};

// The installed host, or a default one.
IInfoListHost& InfoListHost();
// Null puts the default back.
void SetInfoListHost(IInfoListHost* host);
