/*
 * Hands both calls straight to the application object, partner requests by way of its news client.
 */
#include "app/shell/ShellInfoList.h"

#include "app/shell/StockApp.h"

void CShellInfoListHost::ShowNewMessage(const CInfoItem& item) { m_app.ShowNewMessage(item); }

void CShellInfoListHost::QueuePartnerRequest(const CBuffer& request) { m_app.NewsApi().QueueRequest(request); }
