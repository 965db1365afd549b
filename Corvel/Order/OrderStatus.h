#pragma once

#include "Corvel/Common/EnumStrings.h"

namespace corvel {

// The payment state of an order.
enum class OrderStatus { payed, waitingForPayment, processing, expired };

template <>
inline constexpr auto enumStrings<OrderStatus> = EnumTable<OrderStatus, 4>{{
    {OrderStatus::payed, "payed"},
    {OrderStatus::waitingForPayment, "waitingForPayment"},
    {OrderStatus::processing, "processing"},
    {OrderStatus::expired, "expired"},
}};

// The shipping state of an order line.
enum class OrderItemStatus { shipping, shipped };

template <>
inline constexpr auto enumStrings<OrderItemStatus> = EnumTable<OrderItemStatus, 2>{{
    {OrderItemStatus::shipping, "shipping"},
    {OrderItemStatus::shipped, "shipped"},
}};

}  // namespace corvel
